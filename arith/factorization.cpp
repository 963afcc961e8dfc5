// Prime test, multiplicities, factorization tables, their product and
// their printout.

#include "arith/arith.h"

#include <cstdint>
#include <cstdio>

namespace arith {

namespace {

// Trial division tries 2, 3 and 5 and then only the numbers without those
// factors: 30k plus one of these spokes, for k = 0, 1, 2, ...
constexpr unsigned spokes[8] = {7, 11, 13, 17, 19, 23, 29, 31};

// Whether p, which has no factor 2, 3 or 5, has a divisor from 7 up to its
// square root. A whole round of spokes is tried once its first spoke is
// within the square root; a later spoke that passes the root cannot divide
// p, since p would then have a smaller factor that was already tried.
bool has_divisor_from_seven(unsigned p)
{
	for (unsigned base = 0; (base + 7) * (base + 7) <= p; base += 30) {
#pragma GCC unroll 8
		for (const unsigned spoke : spokes)
			if (p % (base + spoke) == 0)
				return true;
	}
	return false;
}

// Divides every factor p out of *m and returns how many there were.
int divide_out(unsigned* m, unsigned p)
{
	int count = 0;
	while (*m % p == 0) {
		*m /= p;
		++count;
	}
	return count;
}

// Appends (p, multiplicity of p in *m) to res when p divides *m, and
// removes those factors from *m.
void take_factor(unsigned* m, unsigned p, std::int16_t res[][2], int* row)
{
	if (*m % p != 0)
		return;
	const int exponent = divide_out(m, p);
	res[*row][0] = static_cast<std::int16_t>(p);
	res[*row][1] = static_cast<std::int16_t>(exponent);
	++*row;
}

// prime^exponent modulo 2^16. Square-and-multiply on 16-bit residues keeps
// every product below 2^32, so the unsigned arithmetic never overflows.
std::uint32_t wrapped_power(std::int16_t prime, std::int16_t exponent)
{
	if (exponent < 0) {
		// The real power of any prime but 1 and 0 is then below 1 in
		// magnitude and truncates to 0. Zero has no negative power, as
		// it would divide by zero, and is given 0 as well. Prime -1
		// never gets here: it ends the table.
		return prime == 1 ? 1 : 0;
	}
	std::uint32_t base = static_cast<std::uint16_t>(prime);
	std::uint32_t result = 1;
	for (auto e = static_cast<unsigned>(exponent); e != 0; e >>= 1) {
		if ((e & 1u) != 0)
			result = (result * base) & 0xFFFFu;
		base = (base * base) & 0xFFFFu;
	}
	return result;
}

} // namespace

boolean is_prime(std::int16_t p)
{
	if (p <= 1)
		return 0;
	if (p == 2 || p == 3 || p == 5)
		return 1;
	if (p % 2 == 0 || p % 3 == 0 || p % 5 == 0)
		return 0;
	return has_divisor_from_seven(static_cast<unsigned>(p)) ? 0 : 1;
}

std::int16_t get_order(std::int16_t n, std::int16_t p)
{
	// Every power of p divides 0, so its multiplicity there has no bound;
	// it is taken as 0.
	if (n == 0 || is_prime(p) == 0)
		return 0;
	// The magnitude is taken in unsigned, where 32768 fits.
	auto m = static_cast<unsigned>(n < 0 ? -n : n);
	return static_cast<std::int16_t>(divide_out(&m, static_cast<unsigned>(p)));
}

void calc_factorization(std::int16_t n, std::int16_t res[][2])
{
	int row = 0;
	if (n > 1) {
		auto m = static_cast<unsigned>(n);
		take_factor(&m, 2, res, &row);
		take_factor(&m, 3, res, &row);
		take_factor(&m, 5, res, &row);
		// As in the prime test, a whole round of spokes is tried; the
		// spokes past the square root of what is left can divide it only
		// if it is that spoke itself, which is then its last factor.
		for (unsigned base = 0; (base + 7) * (base + 7) <= m; base += 30) {
#pragma GCC unroll 8
			for (const unsigned spoke : spokes)
				take_factor(&m, base + spoke, res, &row);
		}
		// What is left has no divisor up to its square root: a prime
		// above every factor taken so far.
		if (m > 1) {
			res[row][0] = static_cast<std::int16_t>(m);
			res[row][1] = 1;
			++row;
		}
	}
	res[row][0] = terminator_prime;
}

std::int16_t calc_number(const std::int16_t res[][2])
{
	// The product is kept as a 16-bit residue in unsigned arithmetic,
	// where multiplying two of them cannot overflow.
	std::uint32_t Num = 1;
	for (int TempInt = 0; TempInt < read_rows && res[TempInt][0] != terminator_prime;
	     ++TempInt) {
		const std::uint32_t TempNum = wrapped_power(res[TempInt][0], res[TempInt][1]);
		Num = (Num * TempNum) & 0xFFFFu;
	}
	return static_cast<std::int16_t>(Num);
}

void print_factorization(const std::int16_t res[][2], std::FILE* out)
{
	std::fputc('\n', out);
	// Without a terminator among the rows read, every exponent read is
	// printed.
	int MaxNum = read_rows - 1;
	for (int TempInt = 0; TempInt < read_rows; ++TempInt) {
		std::fprintf(out, "%d ", res[TempInt][0]);
		if (res[TempInt][0] == terminator_prime) {
			MaxNum = TempInt - 1;
			break;
		}
	}
	std::fputc('\n', out);
	for (int TempInt = 0; TempInt <= MaxNum; ++TempInt)
		std::fprintf(out, "%d ", res[TempInt][1]);
}

} // namespace arith
