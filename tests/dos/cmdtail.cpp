// cmdtail: prints the command line that DOS gave the program, the text
// after its name, between brackets and as it is, so that a test sees each
// character that the emulator passed on, spaces at either end among them.

#include <cstdio>

namespace {

// The byte at the offset in the data segment. In the tiny model that
// segment starts with the program segment prefix, which holds the length
// of the command line at 80h and the line itself after it.
unsigned char prefix_byte(unsigned offset)
{
	unsigned char value;
	asm volatile("movb (%1), %0" : "=q"(value) : "r"(offset) : "memory");
	return value;
}

} // namespace

int main()
{
	const unsigned length = prefix_byte(0x80);
	std::putchar('[');
	for (unsigned i = 0; i < length; ++i)
		std::putchar(prefix_byte(0x81 + i));
	std::putchar(']');
	std::putchar('\n');
	return 0;
}
