// badconv: prints a format with a conversion that the runtime does not
// know, with standard error merged into standard output. The text before
// the conversion goes out first; then the runtime's message follows, with
// its CR LF, and the program ends with status 255 instead of printing
// something that merely looks right.

#include <cstdio>

#include "merged_stderr.h"

int main()
{
	merge_stderr_into_stdout();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
	std::printf("before %x after", 255u);
#pragma GCC diagnostic pop
	return 0;
}
