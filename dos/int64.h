// 64-bit integer division for a target whose compiler turns every 64-bit
// division into a call to a helper routine: these are those routines'
// substance, worked with shifts, comparisons and subtractions alone so
// that they never call themselves.

#ifndef BREVIX_DOS_INT64_H
#define BREVIX_DOS_INT64_H

#include <cstdint>

namespace dos {

struct U64Division {
	std::uint64_t quotient;
	std::uint64_t remainder;
};

struct I64Division {
	std::int64_t quotient;
	std::int64_t remainder;
};

// dividend / divisor and dividend % divisor. A divisor of 0, which the
// language leaves undefined, gives the quotient 2^64 - 1 and the dividend
// as remainder instead of a trap.
U64Division u64_divide(std::uint64_t dividend, std::uint64_t divisor);

// The quotient truncated toward zero and the remainder with the dividend's
// sign, as the language defines them. Where the language leaves the result
// undefined this still returns without a trap: the lowest value divided by
// -1 gives the lowest value and remainder 0, and a divisor of 0 gives the
// quotient -1 for a dividend of 0 or more, 1 otherwise, and the dividend as
// remainder.
I64Division i64_divide(std::int64_t dividend, std::int64_t divisor);

} // namespace dos

#endif
