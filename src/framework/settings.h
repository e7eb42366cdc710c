// The settings file config.dat and the progress file playdata.dat.
#pragma once

int LoadConfig();
int SaveConfig();
