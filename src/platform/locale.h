// The system locale's country, read from the environment as the C library
// would choose it (LC_ALL, else LC_CTYPE, else LANG), without switching the
// process locale.
#pragma once

// The territory of a locale name ("ja_JP.UTF-8" -> "JP"): the letters after
// '_' up to '.' or '@'. Empty when there is none.
void LocaleTerritory(const char* localeName, char* out, int size);

// The English name of the country ("Japan" for the territory JP; other
// territories give their code). 0, or -1 with an empty name when unknown.
int GetLocaleCountryName(char* buffer, int size);
