// F10: the magazine hides behind the imitation crash screen until Alt+Q,
// and then the same page comes back.
#pragma once

void BossKey();
