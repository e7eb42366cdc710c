// The table of action scripts that moves enemies and boss parts.
#pragma once

void BuildScriptTable();
