// refusal: makes the runtime refuse what its command line gives, with
// standard error merged into standard output, so that a test can hold
// each fatal message to its exact text. The command line is one of
//
//   pow EXPONENT    takes 1.5 to the power EXPONENT, a decimal
//                   "[-]DIGITS[.DIGITS]" of at most 15 digits in all;
//   printf FORMAT   prints FORMAT, the rest of the line as typed.
//
// The format is copied into a buffer that is full of '#' past its end,
// so that a message that reads beyond the format shows it. A runtime
// that accepts what it should refuse lets the program print "accepted"
// and end with status 0.

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "merged_stderr.h"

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

// The command line, less the space that DOS puts before it.
char line[200];

void read_line()
{
	for (char& c : line)
		c = '#';
	unsigned length = prefix_byte(0x80);
	unsigned from = 0;
	while (from < length && prefix_byte(0x81 + from) == ' ')
		++from;
	unsigned to = 0;
	for (; from < length; ++from)
		line[to++] = static_cast<char>(prefix_byte(0x81 + from));
	line[to] = '\0';
}

// Whether the line begins with the word, followed by one space; the rest
// of the line is then the word's argument.
const char* argument_of(const char* word)
{
	const char* c = line;
	for (; *word != '\0'; ++word, ++c) {
		if (*c != *word)
			return nullptr;
	}
	return *c == ' ' ? c + 1 : nullptr;
}

// The decimal as the nearest double: its digits as an integer, divided by
// the power of ten of its fraction, both exact below 2^53 and 10^22, in
// one correctly rounded division.
double parse_decimal(const char* text)
{
	const bool negative = *text == '-';
	if (negative)
		++text;
	std::uint64_t digits = 0;
	std::uint64_t scale = 1;
	bool fraction = false;
	for (; *text != '\0'; ++text) {
		if (*text == '.') {
			fraction = true;
			continue;
		}
		digits = digits * 10 + static_cast<unsigned>(*text - '0');
		if (fraction)
			scale *= 10;
	}
	const double value = static_cast<double>(digits) / static_cast<double>(scale);
	return negative ? -value : value;
}

} // namespace

int main()
{
	merge_stderr_into_stdout();
	read_line();
	if (const char* exponent = argument_of("pow")) {
		std::printf("%.2f\n", std::pow(1.5, parse_decimal(exponent)));
	} else if (const char* format = argument_of("printf")) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
		std::printf(format, 0);
#pragma GCC diagnostic pop
	} else {
		std::printf("usage: refusal pow EXPONENT | printf FORMAT\n");
		return 2;
	}
	std::printf("accepted\n");
	return 0;
}
