// Standard output and standard error through DOS, the printf family on
// top of them, and the program's start and end.

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "dos/format.h"

namespace {

constexpr unsigned short stdout_handle = 1;
constexpr unsigned short stderr_handle = 2;

// Writes length bytes to a DOS handle (function 40h). A failed or short
// write is not retried or reported: the programs ignore output errors.
void dos_write(unsigned short handle, const char* bytes, unsigned length)
{
	if (length == 0)
		return;
	// Every register that DOS may change is an output, so that the
	// compiler keeps nothing in them across the call.
	unsigned ax = 0x4000;
	unsigned bx = handle;
	unsigned cx = length;
	auto dx = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(bytes));
	asm volatile("int $0x21" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "cc", "memory");
}

// Ends the program with status through DOS (function 4Ch).
[[noreturn]] void dos_exit(unsigned char status)
{
	asm volatile("int $0x21" : : "a"(0x4C00u | status) : "memory");
	__builtin_unreachable();
}

} // namespace

// A stream in text mode: each newline is written as carriage return and
// line feed. With a buffer, bytes wait there until it is full or flushed;
// without one, each piece is written at once.
struct FILE {
	unsigned short handle;
	char* buffer;
	unsigned capacity;
	unsigned used;
};

namespace {

char stdout_buffer[512];

void flush(FILE* stream)
{
	dos_write(stream->handle, stream->buffer, stream->used);
	stream->used = 0;
}

void put_byte(FILE* stream, char c)
{
	if (stream->buffer == nullptr) {
		dos_write(stream->handle, &c, 1);
		return;
	}
	if (stream->used == stream->capacity)
		flush(stream);
	stream->buffer[stream->used++] = c;
}

// Puts length characters on stream, translating each newline.
void put_text(FILE* stream, const char* text, unsigned length)
{
	for (unsigned i = 0; i < length; ++i) {
		if (text[i] == '\n')
			put_byte(stream, '\r');
		put_byte(stream, text[i]);
	}
}

// What the formatter's sink writes to, and how many characters went out.
struct sink_target {
	FILE* stream;
	int count;
};

void put_formatted(void* context, const char* text, unsigned length)
{
	auto* target = static_cast<sink_target*>(context);
	put_text(target->stream, text, length);
	target->count += static_cast<int>(length);
}

// Whether c ends a conversion of printf.
bool is_conversion_character(char c)
{
	for (const char* known = "diouxXeEfFgGaAcspn%"; *known != '\0'; ++known) {
		if (*known == c)
			return true;
	}
	return false;
}

} // namespace

extern "C" {

FILE dos_stdout = {stdout_handle, stdout_buffer, sizeof stdout_buffer, 0};
FILE dos_stderr = {stderr_handle, nullptr, 0, 0};

[[noreturn]] void dos_fatal_detail(const char* message, const char* detail, unsigned length)
{
	fflush(stdout);
	fputs(message, stderr);
	put_text(stderr, detail, length);
	fputc('\n', stderr);
	dos_exit(255);
}

int vfprintf(FILE* stream, const char* format, va_list args)
{
	sink_target target = {stream, 0};
	const char* refused = dos::vformat({put_formatted, &target}, format, args);
	if (refused != nullptr) {
		// The conversion runs to its conversion character, or to the end
		// of the format when it has none that printf knows; a runaway one
		// is cut short.
		constexpr unsigned longest = 16;
		unsigned length = 1;
		while (length < longest && refused[length] != '\0') {
			const char c = refused[length++];
			if (is_conversion_character(c))
				break;
		}
		dos_fatal_detail("printf: unsupported conversion ", refused, length);
	}
	return target.count;
}

int fprintf(FILE* stream, const char* format, ...)
{
	va_list args;
	va_start(args, format);
	const int count = vfprintf(stream, format, args);
	va_end(args);
	return count;
}

int printf(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	const int count = vfprintf(stdout, format, args);
	va_end(args);
	return count;
}

int fputs(const char* text, FILE* stream)
{
	unsigned length = 0;
	while (text[length] != '\0')
		++length;
	put_text(stream, text, length);
	return 0;
}

int fputc(int c, FILE* stream)
{
	const char byte = static_cast<char>(c);
	put_text(stream, &byte, 1);
	return static_cast<unsigned char>(byte);
}

int putchar(int c)
{
	return fputc(c, stdout);
}

int fflush(FILE* stream)
{
	if (stream->buffer != nullptr)
		flush(stream);
	return 0;
}

// Called by the start-up code with the status that main returned. Output
// still buffered is written before the program ends with that status.
[[noreturn]] void dos_end(int status)
{
	fflush(stdout);
	dos_exit(static_cast<unsigned char>(status));
}

} // extern "C"
