// closeout: closes standard output through DOS, then prints more than the
// runtime's buffer holds and ends with status 0. Every write fails, and
// the runtime must carry on and keep the status, as the programs promise.

#include <cstdio>

int main()
{
	// DOS function 3Eh closes the handle in BX.
	unsigned ax = 0x3E00;
	unsigned bx = 1;
	asm volatile("int $0x21" : "+a"(ax), "+b"(bx) : : "cc", "memory");
	for (int line = 0; line < 200; ++line)
		std::printf("line %d of output that goes nowhere\n", line);
	return 0;
}
