// Prime test, multiplicities, factorization tables, their product and
// their printout.

#include "arith/arith.h"

#include <cstdint>
#include <cstdio>

namespace arith {

namespace {

// Trial division over 2, 3 and the numbers 6k - 1 and 6k + 1, the only
// forms a prime above 3 can take. Candidates run while their square is at
// most p, which for these magnitudes is the same test as comparing them
// with the real square root of p.
bool has_divisor_from_five(int p)
{
	for (int i = 5; i * i <= p; i += 6)
		if (p % i == 0 || p % (i + 2) == 0)
			return true;
	return false;
}

// Divides every factor p out of *m and returns how many there were.
int divide_out(int* m, int p)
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
void take_factor(int* m, int p, std::int16_t res[][2], int* row)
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
		// The real power of anything but 1 or -1 is below 1 in
		// magnitude here (or infinite, for 0), and truncates to 0.
		if (prime == 1)
			return 1;
		if (prime == -1)
			return exponent % 2 == 0 ? 1u : 0xFFFFu;
		return 0;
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
	if (p <= 3)
		return 1;
	if (p % 2 == 0 || p % 3 == 0)
		return 0;
	return has_divisor_from_five(p) ? 0 : 1;
}

std::int16_t get_order(std::int16_t n, std::int16_t p)
{
	// Every power of p divides 0, so it is given no multiplicity at all.
	if (n == 0 || is_prime(p) == 0)
		return 0;
	// The magnitude is taken in int, where 32768 fits.
	int m = n < 0 ? -n : n;
	return static_cast<std::int16_t>(divide_out(&m, p));
}

void calc_factorization(std::int16_t n, std::int16_t res[][2])
{
	int row = 0;
	if (n > 1) {
		int m = n;
		take_factor(&m, 2, res, &row);
		take_factor(&m, 3, res, &row);
		for (int p = 5; p * p <= m; p += 6) {
			take_factor(&m, p, res, &row);
			take_factor(&m, p + 2, res, &row);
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
	std::uint32_t product = 1;
	for (int row = 0; row < read_rows && res[row][0] != terminator_prime; ++row)
		product = (product * wrapped_power(res[row][0], res[row][1])) & 0xFFFFu;
	return static_cast<std::int16_t>(product);
}

void print_factorization(const std::int16_t res[][2], std::FILE* out)
{
	std::fputc('\n', out);
	int last = read_rows - 1; // the last row whose exponent is printed
	for (int row = 0; row < read_rows; ++row) {
		std::fprintf(out, "%d ", res[row][0]);
		if (res[row][0] == terminator_prime) {
			last = row - 1;
			break;
		}
	}
	std::fputc('\n', out);
	for (int row = 0; row <= last; ++row)
		std::fprintf(out, "%d ", res[row][1]);
}

} // namespace arith
