// The boss key's text screen: an imitation crash message, left with Alt+Q.
#pragma once

void ShowCrashScreen();
