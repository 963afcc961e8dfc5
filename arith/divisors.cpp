// Common divisor and common multiple of two factorization tables.

#include "arith/arith.h"

#include <algorithm>
#include <cstdint>

namespace arith {

namespace {

// Looks in table for the first unconsumed row with the prime of row. On a
// match both rows are marked consumed and the matched row of table is
// returned; otherwise nothing changes and the result is null. A row that
// is already consumed is not looked up at all.
const std::int16_t* match_row(std::int16_t row[2], std::int16_t table[][2])
{
	if (row[0] == consumed_prime)
		return nullptr;
	for (int i = 0; table[i][0] != terminator_prime; ++i) {
		if (table[i][0] == row[0]) {
			row[0] = consumed_prime;
			table[i][0] = consumed_prime;
			return table[i];
		}
	}
	return nullptr;
}

void put_row(std::int16_t res[][2], int* counter, std::int16_t prime, std::int16_t exponent)
{
	res[*counter][0] = prime;
	res[*counter][1] = exponent;
	++*counter;
}

} // namespace

void calc_GCD(std::int16_t num1[][2], std::int16_t num2[][2], std::int16_t res[][2])
{
	int counter = 0;
	for (int i = 0; num1[i][0] != terminator_prime; ++i) {
		const std::int16_t prime = num1[i][0];
		if (const std::int16_t* other = match_row(num1[i], num2))
			put_row(res, &counter, prime, std::min(num1[i][1], other[1]));
		num1[i][0] = consumed_prime;
	}
	// Every row of num1 is spent, so nothing in num2 can match any more.
	for (int i = 0; num2[i][0] != terminator_prime; ++i)
		num2[i][0] = consumed_prime;
	res[counter][0] = terminator_prime;
}

void calc_LCM(std::int16_t num1[][2], std::int16_t num2[][2], std::int16_t res[][2])
{
	int counter = 0;
	for (int i = 0; num1[i][0] != terminator_prime; ++i) {
		const std::int16_t prime = num1[i][0];
		if (const std::int16_t* other = match_row(num1[i], num2))
			put_row(res, &counter, prime, std::max(num1[i][1], other[1]));
		else if (prime != consumed_prime)
			put_row(res, &counter, prime, num1[i][1]);
		num1[i][0] = consumed_prime;
	}
	// The primes of num2 that num1 lacks still stand unconsumed.
	for (int i = 0; num2[i][0] != terminator_prime; ++i) {
		if (num2[i][0] != consumed_prime)
			put_row(res, &counter, num2[i][0], num2[i][1]);
		num2[i][0] = consumed_prime;
	}
	res[counter][0] = terminator_prime;
}

} // namespace arith
