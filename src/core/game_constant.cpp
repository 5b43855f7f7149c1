/*
 * Binds the version text to the `MARROWFEN_VERSION` macro in a source file.
 */
#include "core/game_constant.h"

const char* const GameConstant::VERSION = MARROWFEN_VERSION;
