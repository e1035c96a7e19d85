// The options panel: text brightness slider and a search field.
#pragma once

// Shows the panel until the user leaves it; true when it ran a search.
bool OptionsScreen();
