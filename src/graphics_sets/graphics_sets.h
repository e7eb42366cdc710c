// Loading the pictures of a numbered graphics set.
#pragma once

namespace GraphicsSet {
constexpr int Logo = 0;
constexpr int Title = 1;
}

// STAND-IN (graphics sets issue): until the sprite-set table exists, the logo
// picture's handle is kept here.
extern int LogoPictureHandle;

void LoadGraphicsSet(int set);
