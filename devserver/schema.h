#pragma once

#include "database.h"

namespace lumora::devserver {

constexpr int schemaVersion = 1;

// Creates every table of an empty database and records the schema version.
void createSchema(const Database& db);

} // namespace lumora::devserver
