// Benchmarks of the factorization routines.

#include "arith/arith.h"

#include <cstdint>

#include <benchmark/benchmark.h>

namespace {

// The largest prime below 2^15 is the dearest number to test and factor.
constexpr std::int16_t largest_prime = 32749;

void BM_IsPrime(benchmark::State& state)
{
	const auto p = static_cast<std::int16_t>(state.range(0));
	for (auto _ : state)
		benchmark::DoNotOptimize(arith::is_prime(p));
}
// The prime runs through all six rounds of spokes, 32767 = 7 * 31 * 151 stops at the first spoke,
// and 30030 fails the test for 2.
BENCHMARK(BM_IsPrime)->Arg(largest_prime)->Arg(32767)->Arg(30030);

void BM_CalcFactorization(benchmark::State& state)
{
	const auto n = static_cast<std::int16_t>(state.range(0));
	arith::factor_row res[arith::factorization_rows];
	for (auto _ : state) {
		arith::calc_factorization(n, res);
		benchmark::DoNotOptimize(res);
	}
}
BENCHMARK(BM_CalcFactorization)->Arg(largest_prime)->Arg(32767)->Arg(30030);

void BM_FactorizeAll(benchmark::State& state)
{
	arith::factor_row res[arith::factorization_rows];
	for (auto _ : state) {
		// The counter is an int so that it can pass 32767 and end the loop.
		for (int n = 1; n <= 32767; ++n) {
			arith::calc_factorization(static_cast<std::int16_t>(n), res);
			benchmark::DoNotOptimize(res);
		}
	}
	state.SetItemsProcessed(state.iterations() * 32767);
}
BENCHMARK(BM_FactorizeAll);

void BM_CalcLcm(benchmark::State& state)
{
	arith::factor_row a[arith::factorization_rows];
	arith::factor_row b[arith::factorization_rows];
	// 210 has 4 prime rows and 30030 has 6, so calc_LCM's bound of 4 + 6 + 1 rows is exactly
	// read_rows.
	arith::factor_row res[arith::read_rows];
	for (auto _ : state) {
		// calc_LCM consumes both tables, so each pass rebuilds them and the timing includes both
		// factorizations; reused tables would give a product of 1.
		arith::calc_factorization(210, a);
		arith::calc_factorization(30030, b);
		arith::calc_LCM(a, b, res);
		benchmark::DoNotOptimize(arith::calc_number(res));
	}
}
BENCHMARK(BM_CalcLcm);

} // namespace

BENCHMARK_MAIN();
