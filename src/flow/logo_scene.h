// The start-up logo scene.
#pragma once

int UpdateLogoScene(int slot);
