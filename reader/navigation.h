// The reader's moves between places: paging inside the open text, and the
// commands that hand a new place back to the main loop (pushing the place
// on screen on the history first, where the move is one the user can undo).
#pragma once

// The page after this one, when more text follows.
void NextPage();
// The page before this one, opened with its last link selected.
void PreviousPage();
// Home and End.
void FirstPage();
void LastPage();
// Enter: the selected link's target at its page.
void FollowSelectedLink();
// Backspace: the place on top of the history.
void GoBack();
// F1 and "?": the help page (not from the help page itself).
void OpenHelp();
// F: the main menu (not from the main menu itself).
void OpenMainMenu();
// Esc and "O": the exit question and the options panel.
void AskExit();
void OpenOptions();
// F2: the text on screen written to a file; the same page again afterwards.
void ExportText();

// The place the history's top row holds becomes the reader's next target.
void ReturnToTopOfHistory();
