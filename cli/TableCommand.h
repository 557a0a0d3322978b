#pragma once

#include <cstdio>
#include <string>

#include "cli/CliOptions.h"
#include "text/TextOutput.h"

namespace drahtolin {

// drahtolin-cli --table: the table's run (table/TableRun.h) with its reports on err: a row
// that fails or says something as "Zeile N (DATEI): message", an empty cell as "Zeile N,
// Spalte „…“: leer", a file error while writing with the rows written before (at most 20,
// then how many more), and a closing line that counts the files written. "-" reads the
// table from in. Answers the exit status: 0, the first failing row's (1 to 4), 65 for a table
// that cannot be used, 66 for one that cannot be read.
int RunTable(const TCliOptions& options, std::FILE* in, TTextOutput& err, bool errIsTerminal);

// "1 Datei geschrieben", "12 Dateien geschrieben".
std::string FilesWrittenText(int files);

}  // namespace drahtolin
