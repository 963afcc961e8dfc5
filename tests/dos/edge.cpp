// edge512 and edge513: write exactly BREVIX_EDGE_BYTES bytes, 512 or 513,
// to standard output, whose buffer holds 512. Fifteen lines of 30
// characters come out as 32 bytes each with their CR LF; the last line
// makes up the rest. With 512 bytes the buffer is exactly full when the
// program ends; with 513 the last line's CR is the buffer's last byte and
// its LF the only byte of the final write.

#include <cstdio>

int main()
{
	for (int line = 1; line <= 15; ++line)
		std::printf("line %2d: abcdefghijklmnopqrstu\n", line);
#if BREVIX_EDGE_BYTES == 512
	std::fputs("the end: abcdefghijklmnopqrstu\n", stdout);
#else
	std::fputs("the end: abcdefghijklmnopqrstuv\n", stdout);
#endif
	return 0;
}
