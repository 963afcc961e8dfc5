// onebyte: its whole output is a single byte, which waits in the buffer
// of standard output until the program ends.

#include <cstdio>

int main()
{
	std::putchar('*');
	return 0;
}
