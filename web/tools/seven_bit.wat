;; The page's unpacker of the core's deflated bytes, which kalvo_core.js
;; carries seven bits a character (seven_bit.js writes them): the script's
;; text as UTF-8 goes in at 0 (TextEncoder.encodeInto writes it there), the
;; bytes come out at `out`. A character under 0x80 is one group of seven
;; bits; one from 0x100 on (two bytes of UTF-8) is an escaped group, the
;; (code - 0x100) >> 7th of those a string cannot hold as they are (NUL,
;; LF, CR, '"', '\'), and then the next group in its low seven bits. In
;; WebAssembly rather than JavaScript: the page's thread unpacks the 93 KB
;; in a tenth of a millisecond, where a script's loop took 2.5 ms.
(module
  (memory (export "memory") 1)
  (global $acc (mut i32) (i32.const 0))
  (global $bits (mut i32) (i32.const 0))
  (global $out (mut i32) (i32.const 0))

  ;; Seven more bits; a whole byte out when there are eight.
  (func $push (param $group i32)
    (global.set $acc (i32.or (i32.shl (global.get $acc) (i32.const 7)) (local.get $group)))
    (global.set $bits (i32.add (global.get $bits) (i32.const 7)))
    (if (i32.ge_u (global.get $bits) (i32.const 8))
      (then
        (global.set $bits (i32.sub (global.get $bits) (i32.const 8)))
        (i32.store8 (global.get $out) (i32.shr_u (global.get $acc) (global.get $bits)))
        (global.set $out (i32.add (global.get $out) (i32.const 1)))
        (global.set $acc (i32.and (global.get $acc)
                                  (i32.sub (i32.shl (i32.const 1) (global.get $bits))
                                           (i32.const 1)))))))

  ;; Unpacks the `length` bytes of text at 0 to `out`; gives where the
  ;; bytes written end.
  (func (export "unpack") (param $length i32) (param $out i32) (result i32)
    (local $at i32)
    (local $code i32)
    (global.set $out (local.get $out))
    (block $done
      (loop $next
        (br_if $done (i32.ge_u (local.get $at) (local.get $length)))
        (local.set $code (i32.load8_u (local.get $at)))
        (local.set $at (i32.add (local.get $at) (i32.const 1)))
        (if (i32.ge_u (local.get $code) (i32.const 0x80))
          (then
            ;; 110xxxxx 10yyyyyy: the code point, less 0x100.
            (local.set $code
              (i32.sub
                (i32.or (i32.shl (i32.and (local.get $code) (i32.const 0x1f)) (i32.const 6))
                        (i32.and (i32.load8_u (local.get $at)) (i32.const 0x3f)))
                (i32.const 0x100)))
            (local.set $at (i32.add (local.get $at) (i32.const 1)))
            ;; The escaped groups 0, 10, 13, 34 and 92, a byte each of
            ;; 0x5C220D0A00, by the escape's number.
            (call $push
              (i32.and
                (i32.wrap_i64
                  (i64.shr_u (i64.const 0x5C220D0A00)
                             (i64.extend_i32_u
                               (i32.shl (i32.shr_u (local.get $code) (i32.const 7))
                                        (i32.const 3)))))
                (i32.const 0xff)))
            (local.set $code (i32.and (local.get $code) (i32.const 0x7f)))))
        (call $push (local.get $code))
        (br $next)))
    (global.get $out)))
