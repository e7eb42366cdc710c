// STAND-IN (bosses 4 and 5 and the expanding orb): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss4(int) { return 0; }
int UpdateBoss4FirstForm(int) { return 0; }
int UpdateCrawlerNest(int) { return 0; }
int UpdateCrawler(int) { return 0; }
int UpdateBoss5(int) { return 0; }
int UpdateBoss5ChainSegment(int) { return 0; }
int UpdateMineEmitter(int) { return 0; }
int UpdateExpandingOrb(int) { return 0; }
