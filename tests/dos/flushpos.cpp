// flushpos: shows where the buffer of standard output is written, which
// the bytes of standard output alone do not. Standard error, which has no
// buffer, is merged into standard output first. Sixteen lines of 30
// characters fill the 512-byte buffer exactly with their CR LF; the 't'
// after them is the 513th byte, which sends those 512 out and then waits
// in the buffer. The '!' on standard error goes out at once, so it lands
// between the 512 bytes and the 't' only where the buffer holds exactly
// 512 bytes and is written when it is full: a smaller buffer puts it
// between the last line's CR and LF, a larger one before the first line.

#include <cstdio>

#include "merged_stderr.h"

int main()
{
	merge_stderr_into_stdout();
	for (int line = 1; line <= 16; ++line)
		std::printf("line %2d: abcdefghijklmnopqrstu\n", line);
	std::fputc('t', stdout);
	std::fputc('!', stderr);
	std::fputs("he rest of standard output\n", stdout);
	return 0;
}
