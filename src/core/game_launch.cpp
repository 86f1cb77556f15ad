#include "core/game_launch.h"
