// Entry of a DOS program of the tiny model: DOS loads the image right
// after the program segment prefix, with CS and SS already on that
// segment, as the header asks. The code is 16-bit, but the compiler's code
// uses 32-bit registers, return addresses and stack offsets, so the upper
// half of ESP must be clear before the first call.
//
// Those registers are the 386's: on an 8086, 80186 or 286 the first of
// them would hang the machine or crash the program. So the program first
// finds out which processor it runs on, in instructions that the 8086
// has, and on one before the 386 it says so and ends with ERRORLEVEL 1.
// Every instruction from _start to dos_cpu_checked must be one that the
// 8086 knows, and a test disassembles them to hold it so.

	.code16
	.section .text.start, "ax"
	.globl _start
_start:
	// The upper four bits of FLAGS tell the processors apart. The 8086
	// and 80186 keep all four set, whatever is written to them; the 286
	// in real mode keeps them clear; the 386 and later keep what is
	// written to bits 12 to 14.
	pushfw
	popw %bx
	movw %bx, %ax
	andw $0x0FFF, %ax
	pushw %ax
	popfw
	pushfw
	popw %ax
	andw $0xF000, %ax
	cmpw $0xF000, %ax
	je .Lrefuse
	movw %bx, %ax
	orw $0x7000, %ax
	pushw %ax
	popfw
	pushfw
	popw %ax
	pushw %bx
	popfw
	testw $0x7000, %ax
	jnz dos_cpu_checked

	// void dos_refuse_cpu(void): writes the line of cpu_message to the
	// standard output through DOS (function 09h) and ends the program
	// with status 1 (function 4Ch). It never returns, runs on any
	// processor and needs nothing but CS on the program's segment, so that
	// a test program can call it on the processor it runs on.
	.globl dos_refuse_cpu
dos_refuse_cpu:
.Lrefuse:
	movw %cs, %ax
	movw %ax, %ds
	movw $cpu_message, %dx
	movb $0x09, %ah
	int $0x21
	movw $0x4C01, %ax
	int $0x21

	// A 386 or later: from here on the code is the compiler's kind.
	.globl dos_cpu_checked
dos_cpu_checked:
	cli
	movw %cs, %ax
	movw %ax, %ds
	movw %ax, %es
	movw %ax, %ss
	movl $__stack_top, %esp
	sti
	cld
	// Static storage without an initial value starts out zero, and the
	// image does not hold it: clear it here.
	movw $__bss_start, %di
	movw $__bss_end, %cx
	subw %di, %cx
	xorb %al, %al
	rep stosb
	// The compiler's code takes its arguments on the stack, 32 bits each.
	calll main
	pushl %eax
	calll dos_end
	hlt

	// The refusal's line, ended by the "$" that function 09h stops at.
	// It lies outside the code above, whose bytes must all be 8086
	// instructions.
	.section .rodata.cpu_message, "a"
cpu_message:
	.ascii "This program needs a 386 or later.\r\n$"
