// 64-bit integer division by shifts and subtractions.

#include "dos/int64.h"

#include <cstdint>

namespace dos {

U64Division u64_divide(std::uint64_t dividend, std::uint64_t divisor)
{
	// The processor divides 32-bit integers itself, and most divisions
	// the programs make fit in 32 bits.
	if ((dividend >> 32) == 0 && divisor != 0 && (divisor >> 32) == 0) {
		const auto n = static_cast<std::uint32_t>(dividend);
		const auto d = static_cast<std::uint32_t>(divisor);
		return {n / d, n % d};
	}
	// Each step brings down the dividend's top bit into the partial
	// remainder and puts the quotient bit it yields into the bottom of the
	// dividend, which holds the whole quotient after 64 steps. The partial
	// remainder stays below both the divisor and the bits brought down so
	// far, so before the last step it is below 2^63 and its doubling fits.
	std::uint64_t remainder = 0;
	for (int bit = 0; bit < 64; ++bit) {
		remainder = (remainder << 1) | (dividend >> 63);
		dividend <<= 1;
		if (remainder >= divisor) {
			remainder -= divisor;
			dividend |= 1;
		}
	}
	return {dividend, remainder};
}

I64Division i64_divide(std::int64_t dividend, std::int64_t divisor)
{
	// Magnitudes are taken in unsigned arithmetic, where negating the
	// lowest value does not overflow, and the results convert back
	// modulo 2^64.
	const auto n = static_cast<std::uint64_t>(dividend);
	const auto d = static_cast<std::uint64_t>(divisor);
	const U64Division magnitude = u64_divide(dividend < 0 ? 0 - n : n, divisor < 0 ? 0 - d : d);
	const bool negative_quotient = (dividend < 0) != (divisor < 0);
	const std::uint64_t quotient =
	    negative_quotient ? 0 - magnitude.quotient : magnitude.quotient;
	const std::uint64_t remainder =
	    dividend < 0 ? 0 - magnitude.remainder : magnitude.remainder;
	return {static_cast<std::int64_t>(quotient), static_cast<std::int64_t>(remainder)};
}

} // namespace dos
