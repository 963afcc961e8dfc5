// Factorizes a number with the Brevix module and multiplies it back;
// exits 0 when the round trip gives the number again.

#include "arith/arith.h"

#include <cstdint>

int consumer_number();

int main()
{
	const auto n = static_cast<std::int16_t>(consumer_number());
	arith::factor_row table[arith::factorization_rows];
	arith::calc_factorization(n, table);
	return arith::calc_number(table) == n ? 0 : 1;
}
