// Formatted printing for the DOS programs, the part of printf that they use.
//
// The text comes out digit for digit as the host's C library prints it, so
// that the programs' output is the same bytes on every platform. Reals are
// converted from their bit patterns in integer arithmetic alone, since every
// double operation is a call into the software floating point on a machine
// with no coprocessor.

#ifndef BREVIX_DOS_FORMAT_H
#define BREVIX_DOS_FORMAT_H

#include <cstdarg>

namespace dos {

// Receives the formatted text in pieces, in order.
struct sink {
	void (*put)(void* context, const char* text, unsigned length);
	void* context;
};

// Formats like printf and sends the result to out. The format may hold
// plain text, "%%", and conversions made of '-' flags (any number of them,
// taken as one), an optional width of at most 9999 with no leading zero, and
// then either 'd' for an int, or an optional precision of at most 300 ('.'
// alone meaning 0, the default 6) and 'f' for a double. Reals print the
// exact value of the double rounded to the precision, ties to even, and
// "inf" or "nan" with the sign bit's '-' for the others.
//
// Returns a null pointer when the whole format was sent. When the format
// holds any other conversion, flag, length modifier or star, or a wider
// width or precision, returns a pointer to the '%' that begins the
// offending conversion, having sent the text before it and having taken no
// argument for it.
const char* vformat(sink out, const char* format, std::va_list args);

} // namespace dos

#endif
