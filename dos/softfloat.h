// IEEE 754 binary64 arithmetic worked on integers, for a target that has no
// floating-point unit and no library to emulate one.
//
// Every double and every float travels as its bit pattern in an unsigned
// integer, so that nothing here depends on the compiler's own reals. Every
// result is rounded to nearest with ties to even, subnormals are kept in
// and out, and no operation traps. Each result is the bit pattern that an
// x86-64 processor gives with its SSE2 instructions in their default mode:
// - an operation with a NaN operand returns the first operand quieted if
//   it is a NaN, or else the second operand quieted;
// - an invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf, the square
//   root of a negative number) returns the default NaN 0xFFF8000000000000.

#ifndef BREVIX_DOS_SOFTFLOAT_H
#define BREVIX_DOS_SOFTFLOAT_H

#include <cstdint>

namespace dos {

// a + b, a - b, a * b and a / b, each rounded once. The four share one
// routine, which the inline functions call with the operation to work.
enum class Operation { add, subtract, multiply, divide };
std::uint64_t f64_operate(std::uint64_t a, std::uint64_t b, Operation operation);

inline std::uint64_t f64_add(std::uint64_t a, std::uint64_t b)
{
	return f64_operate(a, b, Operation::add);
}
inline std::uint64_t f64_sub(std::uint64_t a, std::uint64_t b)
{
	return f64_operate(a, b, Operation::subtract);
}
inline std::uint64_t f64_mul(std::uint64_t a, std::uint64_t b)
{
	return f64_operate(a, b, Operation::multiply);
}
inline std::uint64_t f64_div(std::uint64_t a, std::uint64_t b)
{
	return f64_operate(a, b, Operation::divide);
}

// The square root of a, rounded once. The root of -0 is -0, and that of
// any other negative number, -inf included, is the default NaN.
std::uint64_t f64_sqrt(std::uint64_t a);

// -a: only the sign bit changes, a NaN's too, as the compiler's own
// negation does.
inline std::uint64_t f64_neg(std::uint64_t a)
{
	return a ^ (std::uint64_t{1} << 63);
}

// The order of a and b: -1 if a < b, 0 if they are equal (-0 equals +0),
// 1 if a > b, and 2 if they are unordered because either is a NaN.
int f64_compare(std::uint64_t a, std::uint64_t b);

// The comparisons of the language: each is false when either operand is
// a NaN, f64_unordered alone is true then.
inline bool f64_eq(std::uint64_t a, std::uint64_t b)
{
	return f64_compare(a, b) == 0;
}
inline bool f64_lt(std::uint64_t a, std::uint64_t b)
{
	return f64_compare(a, b) == -1;
}
inline bool f64_le(std::uint64_t a, std::uint64_t b)
{
	const int order = f64_compare(a, b);
	return order == -1 || order == 0;
}
inline bool f64_unordered(std::uint64_t a, std::uint64_t b)
{
	return f64_compare(a, b) == 2;
}

// Integers to doubles, rounded where the integer has more than 53
// significant bits. Zero becomes +0.
std::uint64_t f64_from_i32(std::int32_t value);
std::uint64_t f64_from_u32(std::uint32_t value);
std::uint64_t f64_from_i64(std::int64_t value);
std::uint64_t f64_from_u64(std::uint64_t value);

// Doubles to integers, truncated toward zero. A NaN, an infinity or a
// value whose truncation is out of range gives the lowest value of the
// signed type (0x80000000 or 0x8000000000000000), as x86-64's cvttsd2si
// does. For the unsigned types every value above -1 and below 2^32 (or
// 2^64) converts exactly, and anything else, NaN included, gives the
// largest value of the type, as the AVX-512 instruction vcvttsd2usi does.
std::int32_t f64_to_i32(std::uint64_t a);
std::uint32_t f64_to_u32(std::uint64_t a);
std::int64_t f64_to_i64(std::uint64_t a);
std::uint64_t f64_to_u64(std::uint64_t a);

// A binary32 float, given as its bit pattern, widened to a double: always
// exact, and a NaN keeps its sign and payload and is quieted.
std::uint64_t f64_from_f32(std::uint32_t a);

// A double narrowed to a binary32 float, rounded once: it overflows to an
// infinity and underflows through the float's subnormals. A NaN keeps its
// sign and the top of its payload and is quieted.
std::uint32_t f32_from_f64(std::uint64_t a);

} // namespace dos

#endif
