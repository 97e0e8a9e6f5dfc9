// Structs, enums and unions copied from the sources of libc-0.2.139 (license MIT OR Apache-2.0),
// each under the file and line it came from. The unit tests round-trip every
// item here through the parser and printer.

// src/fuchsia/aarch64.rs:8
pub struct stat {
    pub st_dev: ::dev_t,
    pub st_ino: ::ino_t,
    pub st_mode: ::mode_t,
    pub st_nlink: ::nlink_t,
    pub st_uid: ::uid_t,
    pub st_gid: ::gid_t,
    pub st_rdev: ::dev_t,
    __pad0: ::c_ulong,
    pub st_size: ::off_t,
    pub st_blksize: ::blksize_t,
    __pad1: ::c_int,
    pub st_blocks: ::blkcnt_t,
    pub st_atime: ::time_t,
    pub st_atime_nsec: ::c_long,
    pub st_mtime: ::time_t,
    pub st_mtime_nsec: ::c_long,
    pub st_ctime: ::time_t,
    pub st_ctime_nsec: ::c_long,
    __unused: [::c_uint; 2],
}

// src/fuchsia/align.rs:4
#[cfg_attr(
    any(
        target_pointer_width = "32",
        target_arch = "x86_64"
    ),
    repr(align(4)))]
#[cfg_attr(
    not(any(
        target_pointer_width = "32",
        target_arch = "x86_64"
    )),
    repr(align(8)))]
pub struct pthread_mutexattr_t {
    size: [u8; ::__SIZEOF_PTHREAD_MUTEXATTR_T],
}

// src/fuchsia/align.rs:20
#[cfg_attr(target_pointer_width = "32",
           repr(align(4)))]
#[cfg_attr(target_pointer_width = "64",
           repr(align(8)))]
pub struct pthread_rwlockattr_t {
    size: [u8; ::__SIZEOF_PTHREAD_RWLOCKATTR_T],
}

// src/fuchsia/mod.rs:94
#[cfg_attr(feature = "extra_traits", derive(Debug))]
pub enum timezone {}

// src/fuchsia/mod.rs:306
pub struct sigaction {
    pub sa_sigaction: ::sighandler_t,
    pub sa_mask: ::sigset_t,
    pub sa_flags: ::c_int,
    pub sa_restorer: ::Option<extern fn()>,
}

// src/psp.rs:512
#[repr(u32)]
pub enum SubInterrupt {
    Gpio = Interrupt::Gpio as u32,
    Ata = Interrupt::Ata as u32,
    Umd = Interrupt::Umd as u32,
    Dmacplus = Interrupt::Dmacplus as u32,
    Ge = Interrupt::Ge as u32,
    Display = Interrupt::Vblank as u32,
}

// src/psp.rs:1381
#[repr(transparent)]
pub struct SceUid(pub i32);

// src/psp.rs:1384
#[repr(transparent)]
pub struct SceMpeg(*mut *mut c_void);

// src/psp.rs:2193
#[repr(align(16))]
#[cfg_attr(feature = "extra_traits", derive(Debug))]
pub struct ScePspFVector3 {
    pub x: f32,
    pub y: f32,
    pub z: f32,
}

// src/psp.rs:2254
#[allow(missing_debug_implementations)]
pub union ScePspVector3 {
    pub fv: ScePspFVector3,
    pub iv: ScePspIVector3,
    pub f: [f32; 3usize],
    pub i: [i32; 3usize],
}

// src/unix/bsd/apple/mod.rs:1318
#[repr(C)]
struct siginfo_timer {
    _si_signo: ::c_int,
    _si_errno: ::c_int,
    _si_code: ::c_int,
    _si_pid: ::pid_t,
    _si_uid: ::uid_t,
    _si_status: ::c_int,
    _si_addr: *mut ::c_void,
    si_value: ::sigval,
}

// src/unix/bsd/freebsdlike/freebsd/mod.rs:876
pub struct __c_anonymous_stailq_entry_devstat {
    pub stqe_next: *mut devstat,
}

// src/unix/haiku/x86_64.rs:50
pub struct ucontext_t {
    pub uc_link: *mut ucontext_t,
    pub uc_sigmask: ::sigset_t,
    pub uc_stack: ::stack_t,
    pub uc_mcontext: mcontext_t,
}

// src/unix/linux_like/linux/gnu/b32/sparc/mod.rs:178
pub struct msqid_ds {
    pub msg_perm: ::ipc_perm,
    __pad1: ::c_uint,
    pub msg_stime: ::time_t,
    __pad2: ::c_uint,
    pub msg_rtime: ::time_t,
    __pad3: ::c_uint,
    pub msg_ctime: ::time_t,
    __msg_cbytes: ::c_ushort,
    pub msg_qnum: ::msgqnum_t,
    pub msg_qbytes: ::msglen_t,
    pub msg_lspid: ::pid_t,
    pub msg_lrpid: ::pid_t,
    __glibc_reserved1: ::c_ulong,
    __glibc_reserved2: ::c_ulong,
}

// src/unix/linux_like/linux/musl/b32/mips/mod.rs:57
pub struct ipc_perm {
    pub __ipc_perm_key: ::key_t,
    pub uid: ::uid_t,
    pub gid: ::gid_t,
    pub cuid: ::uid_t,
    pub cgid: ::gid_t,
    pub mode: ::mode_t,
    pub __seq: ::c_int,
    __unused1: ::c_long,
    __unused2: ::c_long
}

// src/unix/newlib/horizon/mod.rs:54
pub struct sched_param {
    pub sched_priority: ::c_int,
}

// src/vxworks/mod.rs:450
pub union sa_u_t {
    pub sa_handler : ::Option<unsafe extern "C" fn(::c_int) -> !>,
    pub sa_sigaction: ::Option<unsafe extern "C" fn(::c_int,
                                                    *mut ::siginfo_t,
                                                    *mut ::c_void) -> !>,
}
