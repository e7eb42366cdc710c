/*
 * Finds the country of the process locale from the environment. LocaleTerritory cuts the territory
 * out of a locale name. GetLocaleCountryName picks the first non-empty value of LC_ALL, LC_CTYPE
 * and LANG, takes its territory, and writes a country name: Japan is spelled out and any other
 * territory is passed through as its code.
 */
#include "platform/locale.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

void LocaleTerritory(const char* localeName, char* out, int size)
{
    if (out == nullptr || size <= 0) {
        return;
    }
    out[0] = '\0';
    if (localeName == nullptr) {
        return;
    }
    const char* p = std::strchr(localeName, '_');
    if (p == nullptr) {
        return;
    }
    p++;
    int n = 0;
    // Copying stops at size - 1 so the terminator always fits; a territory longer than the buffer
    // is cut short, not refused.
    while (p[n] != '\0' && p[n] != '.' && p[n] != '@' && n < size - 1) {
        out[n] = p[n];
        n++;
    }
    out[n] = '\0';
}

int GetLocaleCountryName(char* buffer, int size)
{
    if (buffer == nullptr || size <= 0) {
        return -1;
    }
    buffer[0] = '\0';
    const char* name = nullptr;
    // An empty variable is skipped just like an unset one, so the next variable in the C library's
    // order decides.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            name = value;
            break;
        }
    }
    char territory[16];
    LocaleTerritory(name, territory, sizeof territory);
    if (territory[0] == '\0') {
        return -1;
    }
    const char* country = std::strcmp(territory, "JP") == 0 ? "Japan" : territory;
    // strncpy leaves the buffer unterminated when it truncates, so the last byte is set to the
    // terminator explicitly.
    std::strncpy(buffer, country, static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
    return 0;
}
