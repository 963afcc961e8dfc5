// badconv: prints a format with a conversion that the runtime does not
// know. The text before it goes out; then the program must end with
// status 255 instead of printing something that merely looks right.

#include <cstdio>

int main()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
	std::printf("before %x after", 255u);
#pragma GCC diagnostic pop
	return 0;
}
