/*
 * Holds the one scroll and camera record, zeroed at program start.
 */
#include "objects/scroll_state.h"

ScrollStateRecord ScrollState = {};
