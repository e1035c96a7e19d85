#include "reader/options_screen.h"

// The panel is not part of the program yet: "_OPTIONS" leads back to the page
// it came from, as a panel left without a search would.
bool OptionsScreen() { return false; }
