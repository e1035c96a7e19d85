// The brightness of the body text: palette entry 147, kept in the settings.
#pragma once

// Two steps brighter or darker, within 50 to 254, in the interface colours,
// the settings and the palette.
void StepTextBrightness(bool brighter);
