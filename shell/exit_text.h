// The text shown in text mode when the program ends.
#pragma once

void ShowExitText();
