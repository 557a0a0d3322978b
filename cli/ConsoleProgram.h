#pragma once

namespace drahtolin {

// The start of drahtolin-cli: takes the arguments and the standard streams as the platform
// gives them and runs RunCli on them; answers the exit status. One implementation per
// platform (platform/<platform>/ConsoleProgram.cpp).
int RunConsoleProgram(int argc, char** argv);

}  // namespace drahtolin
