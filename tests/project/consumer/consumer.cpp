// Factorizes a number with the Brevix module and multiplies it back;
// exits 0 when the round trip gives the number again.

#include <arith/arith.h>

#include <cstdint>

// The module hands on the folder of its header alone: none of the Brevix
// tree's other files may be found through it.
#if __has_include(<dos/format.h>) || __has_include(<tests/unit/support.h>) || \
    __has_include(<bench/arith_count.cpp>) || __has_include(<brxenc/brxenc.cpp>)
#error "brevix::arith makes more of the Brevix tree than its header visible to its consumers"
#endif

int consumer_number();

int main()
{
	const auto n = static_cast<std::int16_t>(consumer_number());
	arith::factor_row table[arith::factorization_rows];
	arith::calc_factorization(n, table);
	return arith::calc_number(table) == n ? 0 : 1;
}
