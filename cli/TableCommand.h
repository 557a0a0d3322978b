#pragma once

#include <string>

#include "cli/CliOptions.h"
#include "frontend/TextOutput.h"

namespace drahtolin {

// drahtolin-cli --table: one run of the generate command per row of the table. Every row is
// checked and computed first without touching a file; a row that would fail is reported as
// "Zeile N (DATEI): message". Only when none fails (or with --keep-going, for the good rows)
// are the files written, in the order of the rows; a file error while writing stops there and
// names the rows written before. A closing line counts the files written. Answers the exit
// status: 0, the first failing row's (1 to 4), 65 for a table that cannot be used, 66 for one
// that cannot be read; nothing is written then.
int RunTable(const TCliOptions& options, TTextOutput& err, bool errIsTerminal);

// "1 Datei geschrieben", "12 Dateien geschrieben".
std::string FilesWrittenText(int files);

}  // namespace drahtolin
