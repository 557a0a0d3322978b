/* The floor for the command-line program's whole process: a C program that does nothing but
   write the bytes of the same object file (those of the gaps 5/10/5) in the same 128-byte
   blocks. Start-up, dynamic linking and exit are what the two have in common; the rest is
   the program's own cost. Usage: minimal_writer FILE */
#include <fcntl.h>
#include <unistd.h>

#include "MinimalWriterBytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    return 64;
  }
  const int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    return 3;
  }
  for (unsigned long offset = 0; offset < sizeof ObjectFileBytes; offset += 128) {
    const unsigned long rest = sizeof ObjectFileBytes - offset;
    const unsigned long size = rest < 128 ? rest : 128;
    if (write(fd, ObjectFileBytes + offset, size) != (long)size) {
      return 3;
    }
  }
  return close(fd) == 0 ? 0 : 3;
}
