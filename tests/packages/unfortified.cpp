// A program built without _FORTIFY_SOURCE, which would have it call the C
// library's checked printf: the Debian package's fault of a program that
// is not built with Debian's hardening flags.

#include <cstdio>

int main(int argc, char**)
{
	std::printf("%d\n", argc);
	return 0;
}
