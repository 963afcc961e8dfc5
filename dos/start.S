// Entry of a DOS program of the tiny model: DOS loads the image right
// after the program segment prefix, with CS and SS already on that
// segment, as the header asks. The code is 16-bit, but the compiler's code
// uses 32-bit registers, return addresses and stack offsets, so the upper
// half of ESP must be clear before the first call.

	.code16
	.section .text.start, "ax"
	.globl _start
_start:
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
