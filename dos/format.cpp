// The formatting engine of the DOS programs' printf.
//
// A converted number is a row of decimal digits, kept as the characters
// that are sent. A double m * 2^e is exact in decimal: for e >= 0 it is the
// integer m * 2^e, and every digit after the point is zero; for e < 0 the
// row holds m * 10^precision / 2^-e rounded to an integer with ties to
// even, whose last `precision` digits follow the point. Growing the row by
// a factor of up to 2^28 and halving it 28 times at once keep every step
// within 32 bits, which a 386 multiplies and divides natively, and no big
// number is ever divided by another.

#include "dos/format.h"

#include <cstdint>

namespace dos {
namespace {

// The largest double has 309 digits before the point, and a significand
// below 2^53 scaled by 10^300 has 316; one more digit takes the carry of
// rounding.
constexpr unsigned room = 320;
constexpr unsigned max_precision = 300;
constexpr unsigned max_width = 9999;

// The widest factor and shift of one step over the digits.
constexpr unsigned max_shift = 28;

// One converted field: a sign, then the digits in digit[first] to
// digit[room - 1], the last `point` of which come after the point, and
// then `zeros` more zero digits after the point that are not stored. The
// digits come first so that the counts after them lie near the frame
// pointer of the function that holds a field, where the 16-bit target
// addresses them in fewer bytes.
struct field {
	char digit[room];
	bool negative;
	unsigned point;
	unsigned zeros;
	unsigned first;
};

// Sets the digits to their value times factor plus addend. With factor and
// addend at most 2^28 each step stays below 10 * 2^28 < 2^32, and so the
// carry stays below 2^28; an empty row takes any addend.
void multiply_add(field& f, std::uint32_t factor, std::uint32_t addend)
{
	std::uint32_t carry = addend;
	for (unsigned i = room; i-- > f.first;) {
		const std::uint32_t step =
		    static_cast<std::uint32_t>(f.digit[i] - '0') * factor + carry;
		f.digit[i] = static_cast<char>('0' + step % 10);
		carry = step / 10;
	}
	for (; carry != 0; carry /= 10) {
		f.digit[--f.first] = static_cast<char>('0' + carry % 10);
	}
}

// Divides the digits by 2^shift, for a shift of 1 to 28, rounding down, and
// returns the remainder. Working from the top, the remainder carried into
// each digit is below 2^shift, so each step stays below 10 * 2^shift.
std::uint32_t divide_by_power_of_two(field& f, unsigned shift)
{
	std::uint32_t remainder = 0;
	for (unsigned i = f.first; i < room; ++i) {
		const std::uint32_t step =
		    remainder * 10 + static_cast<std::uint32_t>(f.digit[i] - '0');
		f.digit[i] = static_cast<char>('0' + (step >> shift));
		remainder = step & ((std::uint32_t{1} << shift) - 1);
	}
	while (f.first < room && f.digit[f.first] == '0') {
		++f.first;
	}
	return remainder;
}

// Fills in f for the double of the given bits, to be printed with
// precision digits after the point. It is called from one place but kept
// apart: inlined, its working values would spill beyond the digits in the
// caller's frame, where every access takes a longer address on the 16-bit
// target.
[[gnu::noinline]] void convert_real(field& f, std::uint64_t bits, unsigned precision)
{
	const auto high = static_cast<std::uint32_t>(bits >> 32);
	const auto low = static_cast<std::uint32_t>(bits);
	const unsigned biased_exponent = (high >> 20) & 0x7FF;
	std::uint32_t top = high & 0xFFFFF;
	f.negative = (high >> 31) != 0;
	if (biased_exponent == 0x7FF) {
		const char* word = (top | low) == 0 ? "inf" : "nan";
		for (unsigned i = 3; i-- > 0;) {
			f.digit[--f.first] = word[i];
		}
		return;
	}
	// A subnormal has the exponent of the smallest normal, without the
	// implicit leading bit.
	int exponent = -1074;
	if (biased_exponent != 0) {
		top |= 0x100000;
		exponent = static_cast<int>(biased_exponent) - 1075;
	}
	multiply_add(f, 1, top);
	multiply_add(f, 0x10000, low >> 16);
	multiply_add(f, 0x10000, low & 0xFFFF);
	if (exponent >= 0) {
		unsigned shift = 0;
		for (auto left = static_cast<unsigned>(exponent); left != 0; left -= shift) {
			shift = left < max_shift ? left : max_shift;
			multiply_add(f, std::uint32_t{1} << shift, 0);
		}
		f.zeros = precision;
		return;
	}
	for (unsigned i = 0; i < precision; ++i) {
		multiply_add(f, 10, 0);
	}
	f.point = precision;
	// Divided in steps, the quotient is the same as in one division. The
	// bits dropped are the last remainder above the earlier ones, so its
	// top bit is the half and the rest of the bits are sticky.
	unsigned shift = 0;
	std::uint32_t remainder = 0;
	bool sticky = false;
	for (auto left = static_cast<unsigned>(-exponent); left != 0; left -= shift) {
		sticky = sticky || remainder != 0;
		shift = left < max_shift ? left : max_shift;
		remainder = divide_by_power_of_two(f, shift);
	}
	const std::uint32_t half = std::uint32_t{1} << (shift - 1);
	// The character of an odd digit is odd too.
	const bool odd = f.first < room && (f.digit[room - 1] & 1) != 0;
	if (remainder > half || (remainder == half && (sticky || odd))) {
		multiply_add(f, 1, 1);
	}
}

void send(const sink& out, const char* text, unsigned length)
{
	if (length != 0) {
		out.put(out.context, text, length);
	}
}

void send_repeated(const sink& out, const char* character, unsigned count)
{
	for (; count != 0; --count) {
		send(out, character, 1);
	}
}

// Sends f in a field of at least width characters, padded with spaces on
// the right when left is set, else on the left.
void put_field(const sink& out, field& f, bool left, unsigned width)
{
	// A number below 1 still has a digit before the point.
	while (room - f.first <= f.point) {
		f.digit[--f.first] = '0';
	}
	const unsigned digits = room - f.first;
	const bool has_point = f.point + f.zeros != 0;
	const unsigned length = (f.negative ? 1 : 0) + digits + (has_point ? 1 : 0) + f.zeros;
	const unsigned padding = width > length ? width - length : 0;
	if (!left) {
		send_repeated(out, " ", padding);
	}
	send(out, "-", f.negative ? 1 : 0);
	send(out, f.digit + f.first, digits - f.point);
	send(out, ".", has_point ? 1 : 0);
	send(out, f.digit + room - f.point, f.point);
	send_repeated(out, "0", f.zeros);
	if (left) {
		send_repeated(out, " ", padding);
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

const char* vformat(sink out, const char* format, std::va_list args)
{
	for (;;) {
		const char* text = format;
		while (*format != '\0' && *format != '%') {
			++format;
		}
		send(out, text, static_cast<unsigned>(format - text));
		if (*format == '\0') {
			return nullptr;
		}
		const char* conversion = format++;
		if (*format == '%') {
			send(out, format++, 1);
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
			return conversion;
		}
		unsigned precision = 6;
		const bool has_precision = *format == '.';
		if (has_precision && !read_number(++format, precision, max_precision)) {
			return conversion;
		}
		field f;
		f.point = 0;
		f.zeros = 0;
		f.first = room;
		if (*format == 'd' && !has_precision) {
			const int value = va_arg(args, int);
			// The magnitude is taken in unsigned arithmetic, where the
			// most negative int has one too.
			f.negative = value < 0;
			multiply_add(f, 1,
			             f.negative ? 0u - static_cast<unsigned>(value)
			                        : static_cast<unsigned>(value));
		} else if (*format == 'f') {
			convert_real(f, __builtin_bit_cast(std::uint64_t, va_arg(args, double)),
			             precision);
		} else {
			return conversion;
		}
		++format;
		put_field(out, f, left, width);
	}
}

} // namespace dos
