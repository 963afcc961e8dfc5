// The formatting engine of the DOS programs' printf.
//
// A conversion is built as a decimal integer N in base 10000, followed by a
// count of zero digits that are implied below it and not stored; the last
// `precision` digits of the whole are printed after the point. A double
// m * 2^e is exact in decimal: for e >= 0 it is an integer, N is m * 2^e and
// every fractional digit is an implied zero; for e < 0, N is
// m * 10^precision / 2^-e rounded to an integer with ties to even. Base
// 10000 keeps every step within 32 bits, which a 386 multiplies and divides
// natively, and it needs no division of big numbers at all: halving a
// decimal number takes shifts, and doubling it takes a divide by the
// constant 10000.

#include "dos/format.h"

#include <cstdint>

namespace dos {
namespace {

constexpr std::uint32_t limb_base = 10000;

// 80 limbs hold 320 digits: the largest double's 309-digit integer part,
// and the 16 digits of a significand below 2^53 scaled by the largest
// precision accepted, with room for the carry of its rounding.
constexpr unsigned limb_count = 80;
constexpr unsigned max_precision = 300;
constexpr unsigned max_width = 9999;

// A non-negative integer, least significant limb first. The top limb in use
// is nonzero, so zero has no limbs.
struct decimal {
	std::uint16_t limb[limb_count];
	unsigned size;
};

// Sets n to n * factor + addend. With both at most 2^16 and every limb
// below 10000, each step stays below 2^30, and so does the carry.
void multiply_add(decimal& n, std::uint32_t factor, std::uint32_t addend)
{
	std::uint32_t carry = addend;
	for (unsigned i = 0; i < n.size; ++i) {
		const std::uint32_t step = n.limb[i] * factor + carry;
		n.limb[i] = static_cast<std::uint16_t>(step % limb_base);
		carry = step / limb_base;
	}
	while (carry != 0) {
		n.limb[n.size++] = static_cast<std::uint16_t>(carry % limb_base);
		carry /= limb_base;
	}
}

// Appends the 32 bits of word below n's bits, as a binary number would take
// them: n becomes n * 2^32 + word.
void append_word(decimal& n, std::uint32_t word)
{
	multiply_add(n, 0x10000, word >> 16);
	multiply_add(n, 0x10000, word & 0xFFFF);
}

// Sets n to n / 2^shift rounded down, for a shift of 1 to 16, and returns
// the remainder. Working from the top, the remainder carried into each limb
// is below 2^shift, so remainder * 10000 + limb stays below 2^30.
std::uint32_t divide_by_power_of_two(decimal& n, unsigned shift)
{
	std::uint32_t remainder = 0;
	for (unsigned i = n.size; i-- > 0;) {
		const std::uint32_t step = remainder * limb_base + n.limb[i];
		n.limb[i] = static_cast<std::uint16_t>(step >> shift);
		remainder = step & ((std::uint32_t{1} << shift) - 1);
	}
	while (n.size != 0 && n.limb[n.size - 1] == 0) {
		--n.size;
	}
	return remainder;
}

unsigned digit_count(const decimal& n)
{
	if (n.size == 0) {
		return 0;
	}
	unsigned count = 4 * (n.size - 1);
	for (unsigned top = n.limb[n.size - 1]; top != 0; top /= 10) {
		++count;
	}
	return count;
}

// The digit of n worth 10^place; zero above n's top digit.
unsigned digit_at(const decimal& n, unsigned place)
{
	if (place / 4 >= n.size) {
		return 0;
	}
	unsigned limb = n.limb[place / 4];
	for (unsigned i = place % 4; i != 0; --i) {
		limb /= 10;
	}
	return limb % 10;
}

// One converted field, ready to be padded and sent.
struct field {
	bool negative;
	// "inf" or "nan" in place of the digits, or null.
	const char* word;
	decimal number;
	// Zero digits implied below number.
	unsigned zeros;
	// How many of the digits come after the point.
	unsigned precision;
};

// Fills in f for the double of the given bits, printed with f.precision
// digits after the point.
void convert_real(field& f, std::uint64_t bits)
{
	const auto high = static_cast<std::uint32_t>(bits >> 32);
	const auto low = static_cast<std::uint32_t>(bits);
	const unsigned biased_exponent = (high >> 20) & 0x7FF;
	std::uint32_t top = high & 0xFFFFF;
	f.negative = (high >> 31) != 0;
	f.word = nullptr;
	f.zeros = 0;
	f.number.size = 0;
	if (biased_exponent == 0x7FF) {
		f.word = (top | low) == 0 ? "inf" : "nan";
		return;
	}
	// A subnormal has the exponent of the smallest normal, without the
	// implicit leading bit.
	int exponent = -1074;
	if (biased_exponent != 0) {
		top |= 0x100000;
		exponent = static_cast<int>(biased_exponent) - 1075;
	}
	append_word(f.number, top);
	append_word(f.number, low);
	if (exponent >= 0) {
		for (; exponent > 0; exponent -= 16) {
			multiply_add(f.number, std::uint32_t{1} << (exponent < 16 ? exponent : 16),
			             0);
		}
		f.zeros = f.precision;
		return;
	}
	for (unsigned i = 0; i < f.precision; ++i) {
		multiply_add(f.number, 10, 0);
	}
	// Divided by 2^16 at a time, the quotient is the same as in one
	// division. The bits dropped are the last remainder above the earlier
	// ones, so its top bit is the half and the rest of the bits are sticky.
	unsigned shift = 0;
	std::uint32_t remainder = 0;
	bool sticky = false;
	for (auto left = static_cast<unsigned>(-exponent); left != 0; left -= shift) {
		sticky = sticky || remainder != 0;
		shift = left < 16 ? left : 16;
		remainder = divide_by_power_of_two(f.number, shift);
	}
	const std::uint32_t half = std::uint32_t{1} << (shift - 1);
	const bool odd = f.number.size != 0 && (f.number.limb[0] & 1) != 0;
	if (remainder > half || (remainder == half && (sticky || odd))) {
		multiply_add(f.number, 1, 1);
	}
}

void put_spaces(sink out, unsigned count)
{
	for (; count != 0; --count) {
		out.put(out.context, " ", 1);
	}
}

// Sends f in a field of at least width characters, padded with spaces on
// the right when left is set, else on the left.
void put_field(sink out, const field& f, bool left, unsigned width)
{
	unsigned places = digit_count(f.number);
	if (places != 0) {
		places += f.zeros;
	}
	// A number below 1 still has a digit before the point.
	if (places <= f.precision) {
		places = f.precision + 1;
	}
	unsigned length = f.word != nullptr ? 3 : places + (f.precision != 0 ? 1 : 0);
	length += f.negative ? 1 : 0;
	const unsigned padding = width > length ? width - length : 0;
	if (!left) {
		put_spaces(out, padding);
	}
	if (f.negative) {
		out.put(out.context, "-", 1);
	}
	if (f.word != nullptr) {
		out.put(out.context, f.word, 3);
	} else {
		for (unsigned place = places; place-- > 0;) {
			if (place + 1 == f.precision) {
				out.put(out.context, ".", 1);
			}
			const unsigned digit =
			    place < f.zeros ? 0 : digit_at(f.number, place - f.zeros);
			const char text = static_cast<char>('0' + digit);
			out.put(out.context, &text, 1);
		}
	}
	if (left) {
		put_spaces(out, padding);
	}
}

// Reads the decimal digits at text, if any, into value, and moves text past
// them. Returns false when the number exceeds limit.
bool read_number(const char*& text, unsigned& value, unsigned limit)
{
	value = 0;
	for (; *text >= '0' && *text <= '9'; ++text) {
		value = value * 10 + static_cast<unsigned>(*text - '0');
		if (value > limit) {
			return false;
		}
	}
	return true;
}

} // namespace

bool vformat(sink out, const char* format, std::va_list args)
{
	for (;;) {
		const char* text = format;
		while (*format != '\0' && *format != '%') {
			++format;
		}
		if (format != text) {
			out.put(out.context, text, static_cast<unsigned>(format - text));
		}
		if (*format == '\0') {
			return true;
		}
		++format;
		if (*format == '%') {
			out.put(out.context, format++, 1);
			continue;
		}
		bool left = false;
		while (*format == '-') {
			left = true;
			++format;
		}
		// A leading zero would be the flag that pads with zeros.
		unsigned width = 0;
		if (*format == '0' || !read_number(format, width, max_width)) {
			return false;
		}
		field f;
		f.precision = 6;
		const bool has_precision = *format == '.';
		if (has_precision && !read_number(++format, f.precision, max_precision)) {
			return false;
		}
		if (*format == 'd' && !has_precision) {
			const int value = va_arg(args, int);
			// The magnitude is taken in unsigned arithmetic, where the
			// most negative int has one too.
			f.negative = value < 0;
			f.word = nullptr;
			f.number.size = 0;
			append_word(f.number, f.negative ? 0u - static_cast<unsigned>(value)
			                                 : static_cast<unsigned>(value));
			f.zeros = 0;
			f.precision = 0;
		} else if (*format == 'f') {
			convert_real(f, __builtin_bit_cast(std::uint64_t, va_arg(args, double)));
		} else {
			return false;
		}
		++format;
		put_field(out, f, left, width);
	}
}

} // namespace dos
