// IEEE 754 binary64 arithmetic worked on integers.
//
// Every operation reduces its operands to a significand with an explicit
// leading bit and an exponent, works the exact result or a result with a
// sticky bit that records whether anything nonzero was shifted out, and
// hands it to the one rounding routine, round_pack. Nothing here uses a
// real type or a 64-bit division, since on the target those would call
// back into this file.

#include "dos/softfloat.h"

#include <cstdint>

namespace dos {

namespace {

using std::uint32_t;
using std::uint64_t;

constexpr uint64_t sign_bit = uint64_t{1} << 63;
constexpr uint64_t hidden_bit = uint64_t{1} << 52;
constexpr uint64_t fraction_mask = hidden_bit - 1;
constexpr uint64_t quiet_bit = uint64_t{1} << 51;
constexpr uint64_t infinity = uint64_t{0x7FF} << 52;
constexpr uint64_t default_nan = 0xFFF8000000000000;

// The position of a significand's leading bit when it goes to round_pack.
// Bit 63 stays free so that the sum of two such significands still fits.
constexpr uint64_t leading_bit = uint64_t{1} << 62;

bool is_nan(uint64_t a)
{
	return (a & ~sign_bit) > infinity;
}

// The NaN that an operation with a NaN operand returns: the first
// operand if it is a NaN, otherwise the second, made quiet.
uint64_t propagate_nan(uint64_t a, uint64_t b)
{
	return (is_nan(a) ? a : b) | quiet_bit;
}

// x shifted right by count bits, with bit 0 set if any bit shifted out was
// set, so that rounding still sees that the value is above the truncation.
uint64_t shift_right_jam(uint64_t x, int count)
{
	if (count >= 64) {
		return x != 0 ? 1 : 0;
	}
	const uint64_t lost = x & ((uint64_t{1} << count) - 1);
	return (x >> count) | (lost != 0 ? 1 : 0);
}

// The significand of a finite nonzero double, with its leading bit moved
// to bit 52, and in exponent the biased exponent that goes with it; for a
// subnormal that exponent is 1 or less. The value is then
// significand * 2^(exponent - 1075).
uint64_t unpack(uint64_t a, int& exponent)
{
	uint64_t significand = a & fraction_mask;
	exponent = static_cast<int>((a >> 52) & 0x7FF);
	if (exponent == 0) {
		exponent = 1;
	} else {
		significand |= hidden_bit;
	}
	while (significand < hidden_bit) {
		significand <<= 1;
		--exponent;
	}
	return significand;
}

// The value (-1)^negative * significand * 2^(exponent - bias - 62), rounded
// to nearest with ties to even into a format with fraction_bits bits of
// fraction and max_exponent as the biased exponent of its infinities and
// NaNs (bias is half of it). The significand must be nonzero; its low bit
// may be a sticky bit. The result is the format's bit pattern: an infinity
// on overflow, a subnormal or zero on underflow.
uint64_t round_pack(bool negative, int exponent, uint64_t significand, int fraction_bits,
                    int max_exponent)
{
	if ((significand >> 63) != 0) {
		significand = shift_right_jam(significand, 1);
		++exponent;
	}
	while (significand < leading_bit) {
		significand <<= 1;
		--exponent;
	}
	// A subnormal result is the same significand on the scale of the
	// smallest normal exponent; the packing below then writes exponent 0
	// unless rounding carries into the leading bit.
	if (exponent < 1) {
		significand = shift_right_jam(significand, 1 - exponent);
		exponent = 1;
	}
	const int shift = 62 - fraction_bits;
	const uint64_t half = uint64_t{1} << (shift - 1);
	const uint64_t rest = significand & ((half << 1) - 1);
	significand >>= shift;
	if (rest > half || (rest == half && (significand & 1) != 0)) {
		++significand;
	}
	const uint64_t infinite = static_cast<uint64_t>(max_exponent) << fraction_bits;
	// The leading bit adds one to the exponent field, which is why the
	// exponent goes in less one; a carry out of the fraction moves the
	// result to the next binade, or from the largest one to infinity.
	uint64_t bits = infinite;
	if (exponent < max_exponent) {
		bits = (static_cast<uint64_t>(exponent - 1) << fraction_bits) + significand;
	}
	if (negative) {
		bits |= static_cast<uint64_t>(max_exponent + 1) << fraction_bits;
	}
	return bits;
}

uint64_t round_double(bool negative, int exponent, uint64_t significand)
{
	return round_pack(negative, exponent, significand, 52, 0x7FF);
}

// The high 64 bits of the 128-bit product a * b, with bit 0 set if any of
// the low 64 bits is.
uint64_t multiply_high_jam(uint64_t a, uint64_t b)
{
	const uint64_t a0 = static_cast<uint32_t>(a);
	const uint64_t a1 = a >> 32;
	const uint64_t b0 = static_cast<uint32_t>(b);
	const uint64_t b1 = b >> 32;
	const uint64_t low = a0 * b0;
	const uint64_t cross1 = a0 * b1;
	const uint64_t cross2 = a1 * b0;
	const uint64_t middle =
	    (low >> 32) + static_cast<uint32_t>(cross1) + static_cast<uint32_t>(cross2);
	const uint64_t high = a1 * b1 + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
	const bool lost = static_cast<uint32_t>(low) != 0 || static_cast<uint32_t>(middle) != 0;
	return high | (lost ? 1 : 0);
}

// The magnitude of a truncated toward zero, if it is below 2^64; false for
// larger values, infinities and NaNs.
bool truncated_magnitude(uint64_t a, uint64_t& magnitude)
{
	const int exponent = static_cast<int>((a >> 52) & 0x7FF);
	magnitude = 0;
	if (exponent < 1023) {
		return true;
	}
	if (exponent >= 1023 + 64) {
		return false;
	}
	const uint64_t significand = (a & fraction_mask) | hidden_bit;
	const int scale = exponent - 1075;
	magnitude = scale >= 0 ? significand << scale : significand >> -scale;
	return true;
}

} // namespace

uint64_t f64_add(uint64_t a, uint64_t b)
{
	if (is_nan(a) || is_nan(b)) {
		return propagate_nan(a, b);
	}
	bool negative_a = (a >> 63) != 0;
	bool negative_b = (b >> 63) != 0;
	const uint64_t magnitude_a = a & ~sign_bit;
	const uint64_t magnitude_b = b & ~sign_bit;
	if (magnitude_a == infinity) {
		return magnitude_b == infinity && negative_a != negative_b ? default_nan : a;
	}
	if (magnitude_b == infinity) {
		return b;
	}
	// Zeros are handled here because they have no leading bit. Two zeros
	// sum to -0 only if both are -0.
	if (magnitude_a == 0) {
		return magnitude_b == 0 ? (a & b) : b;
	}
	if (magnitude_b == 0) {
		return a;
	}
	int exponent_a = 0;
	int exponent_b = 0;
	// Both significands go to bit 61, a bit below round_pack's position,
	// so that a carry out of the sum still fits.
	uint64_t significand_a = unpack(a, exponent_a) << 9;
	uint64_t significand_b = unpack(b, exponent_b) << 9;
	if (exponent_a < exponent_b) {
		const uint64_t significand = significand_a;
		significand_a = significand_b;
		significand_b = significand;
		const int exponent = exponent_a;
		exponent_a = exponent_b;
		exponent_b = exponent;
		const bool negative = negative_a;
		negative_a = negative_b;
		negative_b = negative;
	}
	// A shift of more than one bit loses nothing that rounding needs,
	// since the difference then cancels at most one leading bit; a shift
	// of one bit loses nothing at all.
	significand_b = shift_right_jam(significand_b, exponent_a - exponent_b);
	if (negative_a == negative_b) {
		return round_double(negative_a, exponent_a + 1, significand_a + significand_b);
	}
	if (significand_a == significand_b) {
		return 0;
	}
	if (significand_a < significand_b) {
		return round_double(negative_b, exponent_a + 1, significand_b - significand_a);
	}
	return round_double(negative_a, exponent_a + 1, significand_a - significand_b);
}

uint64_t f64_sub(uint64_t a, uint64_t b)
{
	// A NaN subtrahend is returned with its own sign, so it must not be
	// negated on the way to the addition.
	if (is_nan(a) || is_nan(b)) {
		return propagate_nan(a, b);
	}
	return f64_add(a, b ^ sign_bit);
}

uint64_t f64_mul(uint64_t a, uint64_t b)
{
	if (is_nan(a) || is_nan(b)) {
		return propagate_nan(a, b);
	}
	const bool negative = ((a ^ b) >> 63) != 0;
	const uint64_t sign = (a ^ b) & sign_bit;
	const uint64_t magnitude_a = a & ~sign_bit;
	const uint64_t magnitude_b = b & ~sign_bit;
	if (magnitude_a == infinity || magnitude_b == infinity) {
		return magnitude_a == 0 || magnitude_b == 0 ? default_nan : sign | infinity;
	}
	if (magnitude_a == 0 || magnitude_b == 0) {
		return sign;
	}
	int exponent_a = 0;
	int exponent_b = 0;
	// With both leading bits at bit 63 the product's leading bit is at bit
	// 126 or 127, so its high half keeps every bit that rounding needs.
	const uint64_t significand_a = unpack(a, exponent_a) << 11;
	const uint64_t significand_b = unpack(b, exponent_b) << 11;
	return round_double(negative, exponent_a + exponent_b - 1023,
	                    multiply_high_jam(significand_a, significand_b));
}

uint64_t f64_div(uint64_t a, uint64_t b)
{
	if (is_nan(a) || is_nan(b)) {
		return propagate_nan(a, b);
	}
	const bool negative = ((a ^ b) >> 63) != 0;
	const uint64_t sign = (a ^ b) & sign_bit;
	const uint64_t magnitude_a = a & ~sign_bit;
	const uint64_t magnitude_b = b & ~sign_bit;
	if (magnitude_a == infinity) {
		return magnitude_b == infinity ? default_nan : sign | infinity;
	}
	if (magnitude_b == infinity) {
		return sign;
	}
	if (magnitude_b == 0) {
		return magnitude_a == 0 ? default_nan : sign | infinity;
	}
	if (magnitude_a == 0) {
		return sign;
	}
	int exponent_a = 0;
	int exponent_b = 0;
	uint64_t remainder = unpack(a, exponent_a);
	const uint64_t divisor = unpack(b, exponent_b);
	int exponent = exponent_a - exponent_b + 1023;
	// A dividend at least as large as the divisor makes the first quotient
	// bit 1, so the 63 bits below put the leading bit at bit 62.
	if (remainder < divisor) {
		remainder <<= 1;
		--exponent;
	}
	uint64_t quotient = 0;
	for (int bit = 0; bit < 63; ++bit) {
		quotient <<= 1;
		if (remainder >= divisor) {
			remainder -= divisor;
			quotient |= 1;
		}
		remainder <<= 1;
	}
	return round_double(negative, exponent, quotient | (remainder != 0 ? 1 : 0));
}

uint64_t f64_sqrt(uint64_t a)
{
	if (is_nan(a)) {
		return a | quiet_bit;
	}
	if ((a & ~sign_bit) == 0) {
		return a;
	}
	if ((a >> 63) != 0) {
		return default_nan;
	}
	if (a == infinity) {
		return a;
	}
	int exponent = 0;
	uint64_t significand = unpack(a, exponent);
	// The value is significand * 2^(exponent - 1075); an even power of two
	// halves exactly in the root.
	if ((exponent & 1) == 0) {
		significand <<= 1;
		--exponent;
	}
	// The integer root of significand * 2^56, taken two bits of the
	// radicand at a time from the top, has 55 bits: 53 for the result, one
	// to round on and one more so that the remainder decides the rest.
	uint64_t root = 0;
	uint64_t remainder = 0;
	for (int pair = 0; pair < 55; ++pair) {
		remainder <<= 2;
		if (pair < 27) {
			remainder |= (significand >> (52 - 2 * pair)) & 3;
		}
		const uint64_t trial = (root << 2) | 1;
		root <<= 1;
		if (remainder >= trial) {
			remainder -= trial;
			root |= 1;
		}
	}
	return round_double(false, (exponent - 1075 - 56) / 2 + 1077,
	                    (root << 8) | (remainder != 0 ? 1 : 0));
}

int f64_compare(uint64_t a, uint64_t b)
{
	if (is_nan(a) || is_nan(b)) {
		return 2;
	}
	if (((a | b) & ~sign_bit) == 0) {
		return 0;
	}
	// Flipping every bit of a negative number and only the sign of a
	// positive one orders the patterns as the values are ordered.
	const uint64_t key_a = (a >> 63) != 0 ? ~a : a | sign_bit;
	const uint64_t key_b = (b >> 63) != 0 ? ~b : b | sign_bit;
	if (key_a < key_b) {
		return -1;
	}
	return key_a > key_b ? 1 : 0;
}

uint64_t f64_from_u64(uint64_t value)
{
	if (value == 0) {
		return 0;
	}
	// The integer itself is the significand, on the scale where the
	// exponent 1085 means a factor of 1.
	return round_double(false, 1085, value);
}

uint64_t f64_from_i64(std::int64_t value)
{
	if (value == 0) {
		return 0;
	}
	// The magnitude is formed in unsigned arithmetic, where the lowest
	// value's negation does not overflow.
	const uint64_t bits = static_cast<uint64_t>(value);
	const bool negative = value < 0;
	return round_double(negative, 1085, negative ? 0 - bits : bits);
}

uint64_t f64_from_i32(std::int32_t value)
{
	return f64_from_i64(value);
}

uint64_t f64_from_u32(uint32_t value)
{
	return f64_from_u64(value);
}

std::int64_t f64_to_i64(uint64_t a)
{
	// The lowest value is both the one magnitude out of range that is
	// still representable, -2^63, and the result for everything out of
	// range, so one bound serves both signs.
	const uint64_t lowest = sign_bit;
	uint64_t magnitude = 0;
	if (!truncated_magnitude(a, magnitude) || magnitude >= lowest) {
		return static_cast<std::int64_t>(lowest);
	}
	return static_cast<std::int64_t>((a >> 63) != 0 ? 0 - magnitude : magnitude);
}

std::int32_t f64_to_i32(uint64_t a)
{
	const uint32_t lowest = uint32_t{1} << 31;
	uint64_t magnitude = 0;
	if (!truncated_magnitude(a, magnitude) || magnitude >= lowest) {
		return static_cast<std::int32_t>(lowest);
	}
	const auto bits = static_cast<uint32_t>(magnitude);
	return static_cast<std::int32_t>((a >> 63) != 0 ? 0 - bits : bits);
}

uint64_t f64_to_u64(uint64_t a)
{
	uint64_t magnitude = 0;
	if (!truncated_magnitude(a, magnitude) || ((a >> 63) != 0 && magnitude != 0)) {
		return ~uint64_t{0};
	}
	return magnitude;
}

uint32_t f64_to_u32(uint64_t a)
{
	const uint64_t magnitude = f64_to_u64(a);
	return magnitude > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(magnitude);
}

uint64_t f64_from_f32(uint32_t a)
{
	const bool negative = (a >> 31) != 0;
	const uint64_t sign = negative ? sign_bit : 0;
	const uint32_t magnitude = a & 0x7FFFFFFF;
	if (magnitude > 0x7F800000) {
		return sign | infinity | quiet_bit | (static_cast<uint64_t>(magnitude) << 29);
	}
	if (magnitude == 0x7F800000) {
		return sign | infinity;
	}
	if (magnitude == 0) {
		return sign;
	}
	int exponent = static_cast<int>(magnitude >> 23);
	uint64_t significand = magnitude & 0x7FFFFF;
	if (exponent == 0) {
		exponent = 1;
	} else {
		significand |= 0x800000;
	}
	// The value is significand * 2^(exponent - 150), which is exact in a
	// double, so round_pack only places it.
	return round_double(negative, exponent + 935, significand);
}

uint32_t f32_from_f64(uint64_t a)
{
	const bool negative = (a >> 63) != 0;
	const uint32_t sign = negative ? 0x80000000 : 0;
	const uint64_t magnitude = a & ~sign_bit;
	if (magnitude > infinity) {
		return sign | 0x7FC00000 | static_cast<uint32_t>((magnitude & fraction_mask) >> 29);
	}
	if (magnitude == infinity) {
		return sign | 0x7F800000;
	}
	if (magnitude == 0) {
		return sign;
	}
	int exponent = 0;
	const uint64_t significand = unpack(a, exponent);
	// A float's biased exponent is the double's less 1023 - 127.
	return static_cast<uint32_t>(
	    round_pack(negative, exponent - 896, significand << 10, 23, 0xFF));
}

} // namespace dos
