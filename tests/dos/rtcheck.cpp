// rtcheck: runs the routines of the DOS runtime that the compiler or the
// headers call over tables of cases, each with its expected result, and
// prints a line for each case that fails.
//
// What it prints otherwise is fixed: the output of the stream functions
// whose return values it checks, standard error among them (merged into
// standard output), and a last line that says it ran to the end. The
// status is 1 when a case failed, else 0.
//
// The operands are hidden from the optimiser, so that each operation is
// made at run time by the helper that GCC calls for it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "merged_stderr.h"

using std::int32_t;
using std::int64_t;
using std::uint32_t;
using std::uint64_t;

// The runtime's block routines and 64-bit helpers, which no header
// declares: the compiler calls them of itself.
extern "C" {
void* memcpy(void* destination, const void* source, std::size_t count);
void* memset(void* destination, int value, std::size_t count);
void* memmove(void* destination, const void* source, std::size_t count);
uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t* remainder);
int64_t __divmoddi4(int64_t n, int64_t d, int64_t* remainder);
uint64_t __udivdi3(uint64_t n, uint64_t d);
uint64_t __umoddi3(uint64_t n, uint64_t d);
int64_t __divdi3(int64_t n, int64_t d);
int64_t __moddi3(int64_t n, int64_t d);
int __eqdf2(double a, double b);
int __nedf2(double a, double b);
int __ltdf2(double a, double b);
int __ledf2(double a, double b);
int __gtdf2(double a, double b);
int __gedf2(double a, double b);
int __unorddf2(double a, double b);
}

namespace {

int failures = 0;

void fail(const char* routine, int index)
{
	++failures;
	std::fputs(routine, stdout);
	std::printf(": case %d fails\n", index);
}

void expect(bool holds, const char* routine, int index)
{
	if (!holds)
		fail(routine, index);
}

template <class T>
T opaque(T x)
{
	asm volatile("" : "+m"(x));
	return x;
}

uint64_t bits(double x)
{
	return __builtin_bit_cast(uint64_t, x);
}

double real(uint64_t a)
{
	return __builtin_bit_cast(double, a);
}

// The return values of the stream functions, and the bytes they write.
// Standard output is flushed before each write to standard error, so
// that the bytes of the two streams come out in a fixed order.
void check_streams()
{
	static const char empty_then_text[] = "\0XYZ";
	expect(std::printf("abc") == 3, "printf", 1);
	expect(std::printf("%d|%.1f\n", -12, 0.5) == 8, "printf", 2);
	expect(std::fprintf(stdout, "%5d%%", 42) == 6, "fprintf", 1);
	expect(std::fputs(empty_then_text, stdout) >= 0, "fputs", 1);
	expect(std::fputs("de\n", stdout) >= 0, "fputs", 2);
	expect(std::fputc(0xFF, stdout) == 0xFF, "fputc", 1);
	expect(std::fputc(0x141, stdout) == 0x41, "fputc", 2);
	expect(std::putchar('\n') == '\n', "putchar", 1);
	expect(std::fflush(stdout) == 0, "fflush", 1);
	expect(std::fputs("err\n", stderr) >= 0, "fputs", 3);
	expect(std::fputc('!', stderr) == '!', "fputc", 3);
	expect(std::fprintf(stderr, "%d\n", 7) == 2, "fprintf", 2);
	expect(std::fflush(stderr) == 0, "fflush", 2);
	expect(std::fflush(stdout) == 0, "fflush", 3);
}

// Each case works on a block of eight bytes 1 to 8 and must leave the
// bytes given, with the destination returned.
struct BlockCase {
	int to, from, count;
	unsigned char expected[8];
};

void check_blocks()
{
	const BlockCase copies[] = {
	    {0, 4, 0, {1, 2, 3, 4, 5, 6, 7, 8}}, {0, 4, 1, {5, 2, 3, 4, 5, 6, 7, 8}},
	    {1, 5, 3, {1, 6, 7, 8, 5, 6, 7, 8}}, {4, 0, 4, {1, 2, 3, 4, 1, 2, 3, 4}},
	    {2, 2, 5, {1, 2, 3, 4, 5, 6, 7, 8}},
	};
	const BlockCase moves[] = {
	    {0, 4, 0, {1, 2, 3, 4, 5, 6, 7, 8}}, {0, 4, 1, {5, 2, 3, 4, 5, 6, 7, 8}},
	    {1, 0, 4, {1, 1, 2, 3, 4, 6, 7, 8}}, {0, 1, 4, {2, 3, 4, 5, 5, 6, 7, 8}},
	    {2, 0, 6, {1, 2, 1, 2, 3, 4, 5, 6}}, {0, 2, 6, {3, 4, 5, 6, 7, 8, 7, 8}},
	    {3, 3, 5, {1, 2, 3, 4, 5, 6, 7, 8}}, {6, 1, 2, {1, 2, 3, 4, 5, 6, 2, 3}},
	};
	// A fill of 0x1AB stores its low byte.
	const BlockCase fills[] = {
	    {3, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
	    {3, 0, 1, {1, 2, 3, 0xAB, 5, 6, 7, 8}},
	    {1, 0, 6, {1, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 8}},
	    {0, 0, 8, {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
	};
	enum Routine { copy, move, fill };
	const struct {
		const char* name;
		Routine routine;
		const BlockCase* cases;
		int count;
	} tables[] = {
	    {"memcpy", copy, copies, sizeof copies / sizeof copies[0]},
	    {"memmove", move, moves, sizeof moves / sizeof moves[0]},
	    {"memset", fill, fills, sizeof fills / sizeof fills[0]},
	};
	for (const auto& table : tables) {
		for (int i = 0; i < table.count; ++i) {
			const BlockCase& c = table.cases[i];
			unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
			unsigned char* to = block + c.to;
			const auto count = opaque(static_cast<std::size_t>(c.count));
			void* result = nullptr;
			if (table.routine == copy)
				result = memcpy(to, block + c.from, count);
			else if (table.routine == move)
				result = memmove(to, block + c.from, count);
			else
				result = memset(to, opaque(0x1AB), count);
			bool same = result == to;
			for (int k = 0; k < 8; ++k)
				same = same && block[k] == c.expected[k];
			expect(same, table.name, i + 1);
		}
	}
}

// Operands above 32 bits and at the edge of the helpers' 32-bit fast
// path, with quotients and remainders worked out elsewhere.
void check_int64()
{
	const struct {
		uint64_t n, d, quotient, remainder;
	} unsigned_cases[] = {
	    {1000000000000, 7, 142857142857, 1},
	    {0xFFFFFFFF, 0xFFFFFFFF, 1, 0},
	    {0xFFFFFFFF, 0x100000000, 0, 0xFFFFFFFF},
	    {0x100000000, 0xFFFFFFFF, 1, 1},
	    {0x100000000, 1, 0x100000000, 0},
	    {0x100000001, 2, 0x80000000, 1},
	    {0xFFFFFFFFFFFFFFFF, 0x100000001, 0xFFFFFFFF, 0},
	    {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 1, 0},
	    {0x8000000000000000, 3, 0x2AAAAAAAAAAAAAAA, 2},
	    {12345, 0x10000000000, 0, 12345},
	    {0x123456789ABCDEF0, 0x0FEDCBA9, 0x12492492E, 0x48D1592},
	    {0, 0x100000000, 0, 0},
	};
	int index = 0;
	for (const auto& c : unsigned_cases) {
		++index;
		expect(opaque(c.n) / opaque(c.d) == c.quotient, "__udivdi3", index);
		expect(opaque(c.n) % opaque(c.d) == c.remainder, "__umoddi3", index);
		uint64_t remainder = ~c.remainder;
		expect(__udivmoddi4(opaque(c.n), opaque(c.d), &remainder) == c.quotient &&
		           remainder == c.remainder,
		       "__udivmoddi4", index);
		expect(__udivmoddi4(opaque(c.n), opaque(c.d), nullptr) == c.quotient,
		       "__udivmoddi4 without remainder", index);
	}
	constexpr int64_t lowest = -0x7FFFFFFFFFFFFFFF - 1;
	const struct {
		int64_t n, d, quotient, remainder;
	} signed_cases[] = {
	    {-1000000000000, 7, -142857142857, -1},
	    {1000000000000, -7, -142857142857, 1},
	    {-1000000000000, -7, 142857142857, -1},
	    {lowest, 3, -3074457345618258602, -2},
	    {0x7FFFFFFFFFFFFFFF, -0x100000000, -2147483647, 4294967295},
	    {-1, 0x200000000, 0, -1},
	    {-0x100000001, 0x100000000, -1, -1},
	    {0x7FFFFFFF, -1, -0x7FFFFFFF, 0},
	    {-0x80000000LL, -1, 0x80000000, 0},
	};
	index = 0;
	for (const auto& c : signed_cases) {
		++index;
		expect(opaque(c.n) / opaque(c.d) == c.quotient, "__divdi3", index);
		expect(opaque(c.n) % opaque(c.d) == c.remainder, "__moddi3", index);
		int64_t remainder = ~c.remainder;
		expect(__divmoddi4(opaque(c.n), opaque(c.d), &remainder) == c.quotient &&
		           remainder == c.remainder,
		       "__divmoddi4", index);
		expect(__divmoddi4(opaque(c.n), opaque(c.d), nullptr) == c.quotient,
		       "__divmoddi4 without remainder", index);
	}
	// The language leaves division by zero undefined, so the helpers are
	// called by name for it; they return what dos/int64.h documents.
	expect(__udivdi3(opaque(uint64_t{0}), 0) == 0xFFFFFFFFFFFFFFFF, "__udivdi3 by zero", 1);
	expect(__umoddi3(opaque(uint64_t{0x100000005}), 0) == 0x100000005, "__umoddi3 by zero", 1);
	expect(__divdi3(opaque(int64_t{0}), 0) == -1, "__divdi3 by zero", 1);
	expect(__divdi3(opaque(int64_t{-5}), 0) == 1, "__divdi3 by zero", 2);
	expect(__moddi3(opaque(int64_t{-5}), 0) == -5, "__moddi3 by zero", 1);
}

// Every ordered comparison with a NaN is false, -0 equals +0, and the
// infinities bound everything else. The values are in ascending order;
// an order of -1 marks a NaN.
void check_comparisons()
{
	const struct {
		uint64_t value;
		int order;
	} values[] = {
	    {0xFFF0000000000000, 0}, // -inf
	    {0xBFF0000000000000, 1}, // -1
	    {0x8000000000000000, 2}, // -0
	    {0x0000000000000000, 2}, // +0
	    {0x0000000000000001, 3}, // the least subnormal
	    {0x3FF0000000000000, 4}, // 1
	    {0x7FF0000000000000, 5}, // +inf
	    {0x7FF8000000000000, -1}, {0xFFF8000000000001, -1},
	};
	int index = 0;
	for (const auto& x : values) {
		for (const auto& y : values) {
			++index;
			const double a = opaque(real(x.value));
			const double b = opaque(real(y.value));
			const bool unordered = x.order < 0 || y.order < 0;
			const bool less = !unordered && x.order < y.order;
			const bool equal = !unordered && x.order == y.order;
			const bool greater = !unordered && x.order > y.order;
			expect((a < b) == less && (__ltdf2(a, b) < 0) == less, "<", index);
			expect((a <= b) == (less || equal) &&
			           (__ledf2(a, b) <= 0) == (less || equal),
			       "<=", index);
			expect((a > b) == greater && (__gtdf2(a, b) > 0) == greater, ">", index);
			expect((a >= b) == (greater || equal) &&
			           (__gedf2(a, b) >= 0) == (greater || equal),
			       ">=", index);
			expect((a == b) == equal && (__eqdf2(a, b) == 0) == equal, "==", index);
			expect((a != b) == !equal && (__nedf2(a, b) != 0) == !equal, "!=", index);
			expect(__builtin_isunordered(a, b) == unordered &&
			           (__unorddf2(a, b) != 0) == unordered,
			       "isunordered", index);
		}
	}
}

// The arithmetic, conversions and mathematics functions through the
// helpers, on operands whose order matters, with results compared bit
// for bit.
void check_reals()
{
	const double one = opaque(1.0);
	const double quarter = opaque(0.25);
	const struct {
		double actual, expected;
	} results[] = {
	    {one + quarter, 1.25},
	    {one - quarter, 0.75},
	    {quarter - one, -0.75},
	    {one * opaque(-3.0), -3.0},
	    {one / opaque(4.0), 0.25},
	    {opaque(4.0) / one, 4.0},
	    {-quarter, -0.25},
	    {-opaque(0.0), -0.0},
	    {static_cast<double>(opaque(int32_t{-7})), -7.0},
	    {static_cast<double>(opaque(uint32_t{0xFFFFFFFF})), 4294967295.0},
	    {static_cast<double>(opaque(int64_t{-0x10000000000})), -1099511627776.0},
	    {static_cast<double>(opaque(uint64_t{0x8000000000000000})), 9223372036854775808.0},
	    {static_cast<double>(opaque(1.5f)), 1.5},
	    {static_cast<double>(static_cast<float>(opaque(0.1))), 0.100000001490116119384765625},
	    {std::sqrt(opaque(2.25)), 1.5},
	    {std::pow(opaque(-1.5), opaque(2.0)), 2.25},
	};
	int index = 0;
	for (const auto& r : results) {
		++index;
		expect(bits(r.actual) == bits(r.expected), "double", index);
	}
	expect(static_cast<int32_t>(opaque(-7.9)) == -7, "double to int32_t", 1);
	expect(static_cast<uint32_t>(opaque(4294967295.0)) == 0xFFFFFFFF, "double to uint32_t", 1);
	expect(static_cast<int64_t>(opaque(-1099511627776.5)) == -0x10000000000,
	       "double to int64_t", 1);
	expect(static_cast<uint64_t>(opaque(9223372036854775808.0)) == 0x8000000000000000,
	       "double to uint64_t", 1);
}

} // namespace

int main()
{
	merge_stderr_into_stdout();
	check_streams();
	check_blocks();
	check_int64();
	check_comparisons();
	check_reals();
	std::fputs("end\n", stdout);
	return failures == 0 ? 0 : 1;
}
