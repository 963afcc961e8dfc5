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
	for (int TempInt1 = 0; table[TempInt1][0] != terminator_prime; ++TempInt1) {
		if (table[TempInt1][0] == row[0]) {
			row[0] = consumed_prime;
			table[TempInt1][0] = consumed_prime;
			return table[TempInt1];
		}
	}
	return nullptr;
}

void put_row(std::int16_t res[][2], int* Counter, std::int16_t prime, std::int16_t exponent)
{
	res[*Counter][0] = prime;
	res[*Counter][1] = exponent;
	++*Counter;
}

} // namespace

void calc_GCD(std::int16_t num1[][2], std::int16_t num2[][2], std::int16_t res[][2])
{
	int Counter = 0;
	for (int TempInt = 0; num1[TempInt][0] != terminator_prime; ++TempInt) {
		const std::int16_t prime = num1[TempInt][0];
		if (const std::int16_t* other = match_row(num1[TempInt], num2))
			put_row(res, &Counter, prime, std::min(num1[TempInt][1], other[1]));
		num1[TempInt][0] = consumed_prime;
	}
	// Every row of num1 is spent, so nothing in num2 can match any more.
	for (int TempInt = 0; num2[TempInt][0] != terminator_prime; ++TempInt)
		num2[TempInt][0] = consumed_prime;
	res[Counter][0] = terminator_prime;
}

void calc_LCM(std::int16_t num1[][2], std::int16_t num2[][2], std::int16_t res[][2])
{
	int Counter = 0;
	for (int TempInt = 0; num1[TempInt][0] != terminator_prime; ++TempInt) {
		const std::int16_t prime = num1[TempInt][0];
		if (const std::int16_t* other = match_row(num1[TempInt], num2))
			put_row(res, &Counter, prime, std::max(num1[TempInt][1], other[1]));
		else if (prime != consumed_prime)
			put_row(res, &Counter, prime, num1[TempInt][1]);
		num1[TempInt][0] = consumed_prime;
	}
	// The primes of num2 that num1 lacks still stand unconsumed.
	for (int TempInt = 0; num2[TempInt][0] != terminator_prime; ++TempInt) {
		if (num2[TempInt][0] != consumed_prime)
			put_row(res, &Counter, num2[TempInt][0], num2[TempInt][1]);
		num2[TempInt][0] = consumed_prime;
	}
	res[Counter][0] = terminator_prime;
}

} // namespace arith
