// Makes one arithmetic call named on its command line, so that callgrind
// can count the instructions of that call alone:
//
//   arith_count is_prime N
//   arith_count calc_factorization N
//   arith_count factorize_all          (every n from 1 to 32767)

#include "arith/arith.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Kept out of line so that callgrind can collect exactly this loop.
[[gnu::noinline]] int factorize_all()
{
	arith::factor_row res[arith::factorization_rows];
	int rows = 0;
	for (int n = 1; n <= 32767; ++n) {
		arith::calc_factorization(static_cast<std::int16_t>(n), res);
		rows += res[0][0];
	}
	return rows;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc == 2 && std::strcmp(argv[1], "factorize_all") == 0)
		return factorize_all() == 0 ? 1 : 0;
	if (argc != 3) {
		std::fputs("usage: arith_count is_prime|calc_factorization N | factorize_all\n",
		           stderr);
		return 2;
	}
	const auto n = static_cast<std::int16_t>(std::atoi(argv[2]));
	if (std::strcmp(argv[1], "is_prime") == 0)
		return arith::is_prime(n) == 1 ? 0 : 1;
	if (std::strcmp(argv[1], "calc_factorization") == 0) {
		arith::factor_row res[arith::factorization_rows];
		arith::calc_factorization(n, res);
		return res[0][0] == arith::terminator_prime ? 1 : 0;
	}
	std::fputs("arith_count: unknown call\n", stderr);
	return 2;
}
