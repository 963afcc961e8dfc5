// badconv: prints a format with a conversion that the runtime does not
// know. The text before the conversion goes out first; then the runtime's
// message follows on standard error, with its CR LF, and the program ends
// with status 255 instead of printing something that merely looks right.
//
// DOS's shells cannot send standard error to a file, so standard error is
// merged into standard output, and the test finds both in one file. Built
// with BREVIX_STDERR_APART, as errconv, it leaves handle 2 alone, for an
// emulator that brings standard error back to the test by itself.

#include <cstdio>

#include "merged_stderr.h"

int main()
{
#ifndef BREVIX_STDERR_APART
	merge_stderr_into_stdout();
#endif
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
	std::printf("before %x after", 255u);
#pragma GCC diagnostic pop
	return 0;
}
