// The arithmetic module shared by brxenc and brxdec.
//
// Every integer is 16 bits wide, as on the machines the programs were made
// for. Where a result is said to wrap, it is reduced modulo 2^16 on purpose.
// No routine allocates memory or keeps state between calls: every table is
// an array that the caller owns and passes by address.

#ifndef BREVIX_ARITH_ARITH_H
#define BREVIX_ARITH_ARITH_H

#include <cstdint>
#include <cstdio>

namespace arith {

// Truth values: 1 for true, 0 for false.
using boolean = std::int16_t;

// A factorization table is an array of rows of two integers, prime and
// exponent. The first row whose prime is terminator_prime ends the table;
// writers set only that row's prime, and its exponent is never read. A row
// whose prime is consumed_prime has been used up by calc_GCD or calc_LCM
// and multiplies in as 1.
using factor_row = std::int16_t[2];

inline constexpr std::int16_t terminator_prime = -1;
inline constexpr std::int16_t consumed_prime = 1;

// The readers, calc_number and print_factorization, look at rows 0 to 10 at
// most, the terminator included.
inline constexpr int read_rows = 11;

// Rows that calc_factorization needs for any n: no 16-bit number has more
// than six distinct prime factors (2*3*5*7*11*13 = 30030), plus the
// terminator.
inline constexpr int factorization_rows = 7;

// Factorization tables: prime test, multiplicities, factorization, product
// and printout.

// Returns 1 if p is a prime, else 0. Every p <= 1 is not a prime.
boolean is_prime(std::int16_t p);

// Returns the multiplicity of p in |n| when p is a prime that divides n,
// else 0. get_order(0, p) is 0 for every p, and get_order(-32768, 2) is 15.
std::int16_t get_order(std::int16_t n, std::int16_t p);

// Writes the factorization table of n into res: one row (prime, exponent)
// per distinct prime factor, in ascending order of prime, then the
// terminator. For n <= 1 the table is only the terminator. The caller
// supplies at least factorization_rows rows.
void calc_factorization(std::int16_t n, std::int16_t res[][2]);

// Returns the product of prime^exponent over the rows of res before its
// terminator, reading at most read_rows rows, wrapped modulo 2^16. Each
// power is exact modulo 2^16, with 0^0 = 1; for a negative exponent it is
// 1 for prime 1 and 0 for any other prime. A table that is only a
// terminator yields 1. For the table that calc_factorization writes for
// 1 <= n <= 32767 the result is n.
std::int16_t calc_number(const std::int16_t res[][2]);

// Prints res to out: a newline, each prime before the terminator followed
// by one space, then "-1 " for the terminator, a newline, and each exponent
// followed by one space. No newline follows the exponents. At most read_rows
// rows are read; without a terminator among them, all read_rows primes and
// exponents are printed and "-1 " is not.
void print_factorization(const std::int16_t res[][2], std::FILE* out = stdout);

// Common divisor and multiple of two factorization tables.
//
// Both routines match rows of equal prime: each row of num1 before its
// terminator, unless already consumed, is matched against the first
// unconsumed row of num2 with the same prime. They consume both inputs:
// on return, every row of num1 and num2 before its terminator has prime
// consumed_prime and its old exponent, and the terminators are untouched.
// A second call on the same inputs therefore finds nothing left to match.
//
// Below, r1 and r2 are the numbers of rows of num1 and num2 before their
// terminators. res must not overlap either input.

// Writes into res one row (prime, smaller exponent) per matched prime, in
// the order of num1, then the terminator. The product of res is the
// greatest common divisor of the products of two tables that
// calc_factorization wrote. The caller supplies at least min(r1, r2) + 1
// rows of res, so factorization_rows rows for such tables.
void calc_GCD(std::int16_t num1[][2], std::int16_t num2[][2], std::int16_t res[][2]);

// Writes into res, for each row of num1 in order, (prime, larger exponent)
// when it is matched and (prime, exponent) when it is not and was not
// already consumed; then each row of num2 left unconsumed, in order; then
// the terminator. Consumed rows are not copied, so for two tables that
// calc_factorization wrote every prime of their least common multiple
// appears once and the whole table fits in read_rows rows; its product is
// that least common multiple, wrapped modulo 2^16. The caller supplies at
// least r1 + r2 + 1 rows of res.
void calc_LCM(std::int16_t num1[][2], std::int16_t num2[][2], std::int16_t res[][2]);

// Equation, triangle and ordering routines. None of their messages ends
// with a newline except the triangle error.

// Solves a*x^2 + b*x + c = 0 and prints to out one of: "All real numbers",
// "No solution", "One solution: x", "X1=x1, X2=x2" (c = 0), "X1=x1 X2=x2"
// (two roots, the one with +sqrt first) or "X=x" (a double root), each
// number printed as "%-10.2f". The negations and 2a are formed in int and
// the discriminant in double, so no coefficient wraps around, and nothing
// divides by zero.
void EquSolv(std::int16_t a, std::int16_t b, std::int16_t c, std::FILE* out = stdout);

// Prints to out the area of the triangle with sides a, b and c by the
// half-perimeter formula, as "%-10.2f", or "Error! No such triangular!\n"
// when the sides make no triangle or any of them is negative or not
// finite. A degenerate triangle has area 0.00. Where the half-perimeter or
// the product under the root would overflow, the formula is worked on the
// sides scaled by a power of two and its area scaled back, which rounds
// exactly as the formula would with unbounded range; only an area that the
// formula makes beyond the largest double is printed as "inf", which a
// needle whose true area a double holds may be.
void AreaFind(double a, double b, double c, std::FILE* out = stdout);

// Exchanges the values at Arg1 and Arg2. Both must point to integers.
void SwapArgs(std::int16_t* Arg1, std::int16_t* Arg2);

// Prints a, b and c to out in ascending order as "a, b, c", immediately
// followed by the greeting "Happy 1 april! Rizud K. Zuzozirav (raruruzo)".
void Sort(std::int16_t a, std::int16_t b, std::int16_t c, std::FILE* out = stdout);

} // namespace arith

#endif // BREVIX_ARITH_ARITH_H
