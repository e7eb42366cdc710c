/*
 * Runs the game; any nonzero result from RunGame exits with 1.
 */
#include "framework/game_loop.h"

int main()
{
    return RunGame() == 0 ? 0 : 1;
}
