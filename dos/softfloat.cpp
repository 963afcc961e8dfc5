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
// It goes one bit at a time, which costs less code than a shift by a count
// on the target, and stops once nothing but the sticky bit is left.
uint64_t shift_right_jam(uint64_t x, int count)
{
	for (; count > 0 && x > 1; --count) {
		x = (x >> 1) | (x & 1);
	}
	return x;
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
// on overflow, a subnormal or zero on underflow. The format is a template
// argument so that each use compiles to constant shifts.
template <int fraction_bits, int max_exponent>
uint64_t round_pack(bool negative, int exponent, uint64_t significand)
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
	constexpr int shift = 62 - fraction_bits;
	constexpr uint64_t half = uint64_t{1} << (shift - 1);
	const uint64_t rest = significand & ((half << 1) - 1);
	significand >>= shift;
	if (rest > half || (rest == half && (significand & 1) != 0)) {
		++significand;
	}
	// The leading bit adds one to the exponent field, which is why the
	// exponent goes in less one; a carry out of the fraction moves the
	// result to the next binade, or from the largest one to infinity.
	uint64_t bits = static_cast<uint64_t>(max_exponent) << fraction_bits;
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
	return round_pack<52, 0x7FF>(negative, exponent, significand);
}

// The classes of operands that are not NaNs, as the special cases of the
// operations tell them apart.
enum Kind { zero, finite, infinite };

Kind kind(uint64_t a)
{
	const uint64_t magnitude = a & ~sign_bit;
	if (magnitude == 0) {
		return zero;
	}
	return magnitude == infinity ? infinite : finite;
}

// The four operations share their handling of NaNs, the unpacking of
// their operands and the rounding of their results.
uint64_t operate(uint64_t a, uint64_t b, Operation operation)
{
	if (is_nan(a) || is_nan(b)) {
		return propagate_nan(a, b);
	}
	// Negating the subtrahend only after the NaN test keeps the sign of a
	// NaN subtrahend, which is returned as it is.
	if (operation == Operation::subtract) {
		b ^= sign_bit;
		operation = Operation::add;
	}
	const bool negative_a = (a >> 63) != 0;
	const bool negative_b = (b >> 63) != 0;
	const uint64_t sign = (a ^ b) & sign_bit;
	const Kind kind_a = kind(a);
	Kind kind_b = kind(b);
	if (operation == Operation::add) {
		if (kind_a == infinite) {
			return kind_b == infinite && negative_a != negative_b ? default_nan : a;
		}
		if (kind_b == infinite) {
			return b;
		}
		// Two zeros sum to -0 only if both are -0.
		if (kind_a == zero) {
			return kind_b == zero ? (a & b) : b;
		}
		if (kind_b == zero) {
			return a;
		}
	} else {
		// Dividing by zero behaves as multiplying by infinity, and
		// dividing by infinity as multiplying by zero.
		if (operation == Operation::divide && kind_b != finite) {
			kind_b = kind_b == zero ? infinite : zero;
		}
		if (kind_a == infinite || kind_b == infinite) {
			return kind_a == zero || kind_b == zero ? default_nan : sign | infinity;
		}
		if (kind_a == zero || kind_b == zero) {
			return sign;
		}
	}
	int exponent_a = 0;
	int exponent_b = 0;
	uint64_t significand_a = unpack(a, exponent_a);
	uint64_t significand_b = unpack(b, exponent_b);
	bool negative = negative_a != negative_b;
	int exponent = 0;
	uint64_t significand = 0;
	if (operation == Operation::add) {
		// Both significands go to bit 61, a bit below round_pack's
		// position, so that a carry out of the sum still fits, and the
		// smaller is aligned to the larger. Aligning by more than one bit
		// loses nothing that rounding needs, since the difference can then
		// cancel at most one leading bit; by one bit it loses nothing.
		exponent = exponent_a > exponent_b ? exponent_a : exponent_b;
		significand_a = shift_right_jam(significand_a << 9, exponent - exponent_a);
		significand_b = shift_right_jam(significand_b << 9, exponent - exponent_b);
		++exponent;
		negative = negative_a;
		if (negative_a == negative_b) {
			significand = significand_a + significand_b;
		} else if (significand_a > significand_b) {
			significand = significand_a - significand_b;
		} else if (significand_a < significand_b) {
			significand = significand_b - significand_a;
			negative = negative_b;
		} else {
			return 0;
		}
	} else if (operation == Operation::multiply) {
		// The product shifted right by 43 bits, one bit of the multiplier
		// at a time from the bottom, with the bits shifted out gathered
		// into a sticky bit; the multiplicand goes in shifted left by 10,
		// which keeps every bit that rounding needs.
		significand_a <<= 10;
		uint64_t lost = 0;
		for (int bit = 0; bit < 53; ++bit) {
			if ((significand_b & 1) != 0) {
				significand += significand_a;
			}
			lost |= significand & 1;
			significand >>= 1;
			significand_b >>= 1;
		}
		significand |= lost;
		exponent = exponent_a + exponent_b - 1022;
	} else {
		exponent = exponent_a - exponent_b + 1023;
		// A dividend at least as large as the divisor makes the first
		// quotient bit 1, so the 63 bits below put the leading bit at bit
		// 62.
		if (significand_a < significand_b) {
			significand_a <<= 1;
			--exponent;
		}
		for (int bit = 0; bit < 63; ++bit) {
			significand <<= 1;
			if (significand_a >= significand_b) {
				significand_a -= significand_b;
				significand |= 1;
			}
			significand_a <<= 1;
		}
		significand |= significand_a != 0 ? 1 : 0;
	}
	return round_double(negative, exponent, significand);
}

// a truncated toward zero and reduced modulo 2^64, if its magnitude does
// not exceed the bound for its sign; invalid otherwise, and for NaNs and
// infinities.
uint64_t truncate(uint64_t a, uint64_t positive_bound, uint64_t negative_bound, uint64_t invalid)
{
	const int exponent = static_cast<int>((a >> 52) & 0x7FF);
	const bool negative = (a >> 63) != 0;
	if (exponent < 1023) {
		return 0;
	}
	if (exponent >= 1023 + 64) {
		return invalid;
	}
	const uint64_t significand = (a & fraction_mask) | hidden_bit;
	const int scale = exponent - 1075;
	const uint64_t magnitude = scale >= 0 ? significand << scale : significand >> -scale;
	if (magnitude > (negative ? negative_bound : positive_bound)) {
		return invalid;
	}
	return negative ? 0 - magnitude : magnitude;
}

} // namespace

uint64_t f64_operate(uint64_t a, uint64_t b, Operation operation)
{
	return operate(a, b, operation);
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
	// The radicand's pairs are shifted out of the top of the significand,
	// which leaves zeros for the pairs of the factor 2^56.
	significand <<= 10;
	uint64_t root = 0;
	uint64_t remainder = 0;
	for (int pair = 0; pair < 55; ++pair) {
		remainder = (remainder << 2) | (significand >> 62);
		significand <<= 2;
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
	if (a == b || ((a | b) & ~sign_bit) == 0) {
		return 0;
	}
	// As signed integers the patterns are ordered as their values are,
	// except that two negative values are ordered the other way round.
	const bool both_negative = ((a & b) >> 63) != 0;
	const bool less =
	    (static_cast<std::int64_t>(a) < static_cast<std::int64_t>(b)) != both_negative;
	return less ? -1 : 1;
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

// The lowest value of a signed type is the result for everything out of
// range, and also the one negative value whose magnitude exceeds the
// highest value.
std::int64_t f64_to_i64(uint64_t a)
{
	return static_cast<std::int64_t>(truncate(a, sign_bit - 1, sign_bit, sign_bit));
}

std::int32_t f64_to_i32(uint64_t a)
{
	constexpr uint64_t lowest = uint64_t{1} << 31;
	return static_cast<std::int32_t>(
	    static_cast<uint32_t>(truncate(a, lowest - 1, lowest, lowest)));
}

// Truncation toward zero leaves only -0 for negative values above -1.
uint64_t f64_to_u64(uint64_t a)
{
	return truncate(a, ~uint64_t{0}, 0, ~uint64_t{0});
}

uint32_t f64_to_u32(uint64_t a)
{
	return static_cast<uint32_t>(truncate(a, 0xFFFFFFFF, 0, 0xFFFFFFFF));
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
	    round_pack<23, 0xFF>(negative, exponent - 896, significand << 10));
}

} // namespace dos
