// Structs, enums and unions copied from the sources of nix-0.26.1 (license MIT),
// each under the file and line it came from. The unit tests round-trip every
// item here through the parser and printer.

// src/dir.rs:18
/// An open directory.
///
/// This is a lower-level interface than `std::fs::ReadDir`. Notable differences:
///    * can be opened from a file descriptor (as returned by `openat`, perhaps before knowing
///      if the path represents a file or directory).
///    * implements `AsRawFd`, so it can be passed to `fstat`, `openat`, etc.
///      The file descriptor continues to be owned by the `Dir`, so callers must not keep a `RawFd`
///      after the `Dir` is dropped.
///    * can be iterated through multiple times without closing and reopening the file
///      descriptor. Each iteration rewinds when finished.
///    * returns entries for `.` (current directory) and `..` (parent directory).
///    * returns entries' names as a `CStr` (no allocation or conversion beyond whatever libc
///      does).
#[derive(Debug, Eq, Hash, PartialEq)]
pub struct Dir(ptr::NonNull<libc::DIR>);

// src/dir.rs:128
/// Return type of [`Dir::iter`].
#[derive(Debug, Eq, Hash, PartialEq)]
pub struct Iter<'d>(&'d mut Dir);

// src/dir.rs:146
/// The return type of [Dir::into_iter]
#[derive(Debug, Eq, Hash, PartialEq)]
pub struct OwningIter(Dir);

// src/dir.rs:191
/// A directory entry, similar to `std::fs::DirEntry`.
///
/// Note that unlike the std version, this may represent the `.` or `..` entries.
#[derive(Copy, Clone, Debug, Eq, Hash, PartialEq)]
#[repr(transparent)]
pub struct Entry(dirent);

// src/dir.rs:198
/// Type of file referenced by a directory entry
#[derive(Copy, Clone, Debug, Eq, Hash, PartialEq)]
pub enum Type {
    /// FIFO (Named pipe)
    Fifo,
    /// Character device
    CharacterDevice,
    /// Directory
    Directory,
    /// Block device
    BlockDevice,
    /// Regular file
    File,
    /// Symbolic link
    Symlink,
    /// Unix-domain socket
    Socket,
}

// src/errno.rs:1120
#[derive(Clone, Copy, Debug, Eq, PartialEq)]
#[repr(i32)]
#[non_exhaustive]
pub enum Errno {
    UnknownErrno = 0,
    EPERM = libc::EPERM,
    ENOENT = libc::ENOENT,
    ESRCH = libc::ESRCH,
    EINTR = libc::EINTR,
    EIO = libc::EIO,
    ENXIO = libc::ENXIO,
    E2BIG = libc::E2BIG,
    ENOEXEC = libc::ENOEXEC,
    EBADF = libc::EBADF,
    ECHILD = libc::ECHILD,
    EAGAIN = libc::EAGAIN,
    ENOMEM = libc::ENOMEM,
    EACCES = libc::EACCES,
    EFAULT = libc::EFAULT,
    ENOTBLK = libc::ENOTBLK,
    EBUSY = libc::EBUSY,
    EEXIST = libc::EEXIST,
    EXDEV = libc::EXDEV,
    ENODEV = libc::ENODEV,
    ENOTDIR = libc::ENOTDIR,
    EISDIR = libc::EISDIR,
    EINVAL = libc::EINVAL,
    ENFILE = libc::ENFILE,
    EMFILE = libc::EMFILE,
    ENOTTY = libc::ENOTTY,
    ETXTBSY = libc::ETXTBSY,
    EFBIG = libc::EFBIG,
    ENOSPC = libc::ENOSPC,
    ESPIPE = libc::ESPIPE,
    EROFS = libc::EROFS,
    EMLINK = libc::EMLINK,
    EPIPE = libc::EPIPE,
    EDOM = libc::EDOM,
    ERANGE = libc::ERANGE,
    EDEADLK = libc::EDEADLK,
    ENAMETOOLONG = libc::ENAMETOOLONG,
    ENOLCK = libc::ENOLCK,
    ENOSYS = libc::ENOSYS,
    ENOTEMPTY = libc::ENOTEMPTY,
    ELOOP = libc::ELOOP,
    ENOMSG = libc::ENOMSG,
    EIDRM = libc::EIDRM,
    ECHRNG = libc::ECHRNG,
    EL2NSYNC = libc::EL2NSYNC,
    EL3HLT = libc::EL3HLT,
    EL3RST = libc::EL3RST,
    ELNRNG = libc::ELNRNG,
    EUNATCH = libc::EUNATCH,
    ENOCSI = libc::ENOCSI,
    EL2HLT = libc::EL2HLT,
    EBADE = libc::EBADE,
    EBADR = libc::EBADR,
    EXFULL = libc::EXFULL,
    ENOANO = libc::ENOANO,
    EBADRQC = libc::EBADRQC,
    EBADSLT = libc::EBADSLT,
    EBFONT = libc::EBFONT,
    ENOSTR = libc::ENOSTR,
    ENODATA = libc::ENODATA,
    ETIME = libc::ETIME,
    ENOSR = libc::ENOSR,
    ENONET = libc::ENONET,
    ENOPKG = libc::ENOPKG,
    EREMOTE = libc::EREMOTE,
    ENOLINK = libc::ENOLINK,
    EADV = libc::EADV,
    ESRMNT = libc::ESRMNT,
    ECOMM = libc::ECOMM,
    EPROTO = libc::EPROTO,
    EMULTIHOP = libc::EMULTIHOP,
    EDOTDOT = libc::EDOTDOT,
    EBADMSG = libc::EBADMSG,
    EOVERFLOW = libc::EOVERFLOW,
    ENOTUNIQ = libc::ENOTUNIQ,
    EBADFD = libc::EBADFD,
    EREMCHG = libc::EREMCHG,
    ELIBACC = libc::ELIBACC,
    ELIBBAD = libc::ELIBBAD,
    ELIBSCN = libc::ELIBSCN,
    ELIBMAX = libc::ELIBMAX,
    ELIBEXEC = libc::ELIBEXEC,
    EILSEQ = libc::EILSEQ,
    ERESTART = libc::ERESTART,
    ESTRPIPE = libc::ESTRPIPE,
    EUSERS = libc::EUSERS,
    ENOTSOCK = libc::ENOTSOCK,
    EDESTADDRREQ = libc::EDESTADDRREQ,
    EMSGSIZE = libc::EMSGSIZE,
    EPROTOTYPE = libc::EPROTOTYPE,
    ENOPROTOOPT = libc::ENOPROTOOPT,
    EPROTONOSUPPORT = libc::EPROTONOSUPPORT,
    ESOCKTNOSUPPORT = libc::ESOCKTNOSUPPORT,
    EOPNOTSUPP = libc::EOPNOTSUPP,
    EPFNOSUPPORT = libc::EPFNOSUPPORT,
    EAFNOSUPPORT = libc::EAFNOSUPPORT,
    EADDRINUSE = libc::EADDRINUSE,
    EADDRNOTAVAIL = libc::EADDRNOTAVAIL,
    ENETDOWN = libc::ENETDOWN,
    ENETUNREACH = libc::ENETUNREACH,
    ENETRESET = libc::ENETRESET,
    ECONNABORTED = libc::ECONNABORTED,
    ECONNRESET = libc::ECONNRESET,
    ENOBUFS = libc::ENOBUFS,
    EISCONN = libc::EISCONN,
    ENOTCONN = libc::ENOTCONN,
    ESHUTDOWN = libc::ESHUTDOWN,
    ETOOMANYREFS = libc::ETOOMANYREFS,
    ETIMEDOUT = libc::ETIMEDOUT,
    ECONNREFUSED = libc::ECONNREFUSED,
    EHOSTDOWN = libc::EHOSTDOWN,
    EHOSTUNREACH = libc::EHOSTUNREACH,
    EALREADY = libc::EALREADY,
    EINPROGRESS = libc::EINPROGRESS,
    ESTALE = libc::ESTALE,
    EUCLEAN = libc::EUCLEAN,
    ENOTNAM = libc::ENOTNAM,
    ENAVAIL = libc::ENAVAIL,
    EISNAM = libc::EISNAM,
    EREMOTEIO = libc::EREMOTEIO,
    EDQUOT = libc::EDQUOT,
    ENOMEDIUM = libc::ENOMEDIUM,
    EMEDIUMTYPE = libc::EMEDIUMTYPE,
    ECANCELED = libc::ECANCELED,
    ENOKEY = libc::ENOKEY,
    EKEYEXPIRED = libc::EKEYEXPIRED,
    EKEYREVOKED = libc::EKEYREVOKED,
    EKEYREJECTED = libc::EKEYREJECTED,
    EOWNERDEAD = libc::EOWNERDEAD,
    ENOTRECOVERABLE = libc::ENOTRECOVERABLE,
    #[cfg(not(any(target_os = "android", target_arch = "mips")))]
    ERFKILL = libc::ERFKILL,
    #[cfg(not(any(target_os = "android", target_arch = "mips")))]
    EHWPOISON = libc::EHWPOISON,
}

// src/fcntl.rs:411
#[cfg(not(target_os = "redox"))]
#[derive(Debug, Eq, Hash, PartialEq)]
#[non_exhaustive]
pub enum FcntlArg<'a> {
    F_DUPFD(RawFd),
    F_DUPFD_CLOEXEC(RawFd),
    F_GETFD,
    F_SETFD(FdFlag), // FD_FLAGS
    F_GETFL,
    F_SETFL(OFlag), // O_NONBLOCK
    F_SETLK(&'a libc::flock),
    F_SETLKW(&'a libc::flock),
    F_GETLK(&'a mut libc::flock),
    #[cfg(any(target_os = "linux", target_os = "android"))]
    F_OFD_SETLK(&'a libc::flock),
    #[cfg(any(target_os = "linux", target_os = "android"))]
    F_OFD_SETLKW(&'a libc::flock),
    #[cfg(any(target_os = "linux", target_os = "android"))]
    F_OFD_GETLK(&'a mut libc::flock),
    #[cfg(any(target_os = "android", target_os = "linux", target_os = "freebsd"))]
    F_ADD_SEALS(SealFlag),
    #[cfg(any(target_os = "android", target_os = "linux", target_os = "freebsd"))]
    F_GET_SEALS,
    #[cfg(any(target_os = "macos", target_os = "ios"))]
    F_FULLFSYNC,
    #[cfg(any(target_os = "linux", target_os = "android"))]
    F_GETPIPE_SZ,
    #[cfg(any(target_os = "linux", target_os = "android"))]
    F_SETPIPE_SZ(c_int),
    // TODO: Rest of flags
}

// src/fcntl.rs:443
#[cfg(target_os = "redox")]
#[derive(Debug, Clone, Copy, Eq, Hash, PartialEq)]
#[non_exhaustive]
pub enum FcntlArg {
    F_DUPFD(RawFd),
    F_DUPFD_CLOEXEC(RawFd),
    F_GETFD,
    F_SETFD(FdFlag), // FD_FLAGS
    F_GETFL,
    F_SETFL(OFlag), // O_NONBLOCK
}

// src/fcntl.rs:693
/// Argument to [`fspacectl`] describing the range to zero.  The first member is
/// the file offset, and the second is the length of the region.
#[cfg(any(target_os = "freebsd"))]
#[derive(Clone, Copy, Debug, Eq, PartialEq)]
pub struct SpacectlRange(pub libc::off_t, pub libc::off_t);

// src/net/if_.rs:420
/// An iterator over the interfaces in an [`Interfaces`].
#[derive(Debug)]
pub struct InterfacesIter<'a> {
    ptr: *const libc::if_nameindex,
    _marker: PhantomData<&'a Interfaces>,
}

// src/sys/quota.rs:43
/// The scope of the quota.
#[repr(i32)]
#[non_exhaustive]
pub enum QuotaType {
    /// Specify a user quota
    USRQUOTA,
    /// Specify a group quota
    GRPQUOTA,
}

// src/sys/signal.rs:643
/// A signal handler.
#[allow(unknown_lints)]
#[derive(Clone, Copy, Debug, Eq, Hash, PartialEq)]
pub enum SigHandler {
    /// Default signal handling.
    SigDfl,
    /// Request that the signal be ignored.
    SigIgn,
    /// Use the given signal-catching function, which takes in the signal.
    Handler(extern fn(libc::c_int)),
    /// Use the given signal-catching function, which takes in the signal, information about how
    /// the signal was generated, and a pointer to the threads `ucontext_t`.
    #[cfg(not(target_os = "redox"))]
    #[cfg_attr(docsrs, doc(cfg(all())))]
    SigAction(extern fn(libc::c_int, *mut libc::siginfo_t, *mut libc::c_void))
}

// src/sys/socket/addr.rs:1494
/// A container for any sockaddr type
///
/// Just like C's `sockaddr_storage`, this type is large enough to hold any type
/// of sockaddr.  It can be used as an argument with functions like
/// [`bind`](super::bind) and [`getsockname`](super::getsockname).  Though it is
/// a union, it can be safely accessed through the `as_*` methods.
///
/// # Example
/// ```
/// # use nix::sys::socket::*;
/// # use std::str::FromStr;
/// let localhost = SockaddrIn::from_str("127.0.0.1:8081").unwrap();
/// let fd = socket(AddressFamily::Inet, SockType::Stream, SockFlag::empty(),
///     None).unwrap();
/// bind(fd, &localhost).expect("bind");
/// let ss: SockaddrStorage = getsockname(fd).expect("getsockname");
/// assert_eq!(&localhost, ss.as_sockaddr_in().unwrap());
/// ```
#[derive(Clone, Copy, Eq)]
#[repr(C)]
pub union SockaddrStorage {
    #[cfg(any(target_os = "android", target_os = "linux"))]
    #[cfg_attr(docsrs, doc(cfg(all())))]
    alg: AlgAddr,
    #[cfg(feature = "net")]
    #[cfg_attr(docsrs, doc(cfg(feature = "net")))]
    dl: LinkAddr,
    #[cfg(any(target_os = "android", target_os = "linux"))]
    nl: NetlinkAddr,
    #[cfg(all(
        feature = "ioctl",
        any(target_os = "ios", target_os = "macos")
    ))]
    #[cfg_attr(docsrs, doc(cfg(feature = "ioctl")))]
    sctl: SysControlAddr,
    #[cfg(feature = "net")]
    sin: SockaddrIn,
    #[cfg(feature = "net")]
    sin6: SockaddrIn6,
    ss: libc::sockaddr_storage,
    su: UnixAddr,
    #[cfg(any(target_os = "android", target_os = "linux"))]
    #[cfg_attr(docsrs, doc(cfg(all())))]
    vsock: VsockAddr,
}

// src/sys/socket/addr.rs:2340
/// Address for the Linux kernel user interface device.
///
/// # References
///
/// [netlink(7)](https://man7.org/linux/man-pages/man7/netlink.7.html)
#[derive(Copy, Clone, Debug, Eq, Hash, PartialEq)]
#[repr(transparent)]
pub struct NetlinkAddr(pub(in super::super) sockaddr_nl);

// src/sys/socket/sockopt.rs:1025
#[allow(missing_docs)]
// Not documented by Linux!
#[cfg(any(target_os = "android", target_os = "linux"))]
#[derive(Clone, Debug)]
pub struct AlgSetKey<T>(::std::marker::PhantomData<T>);

// src/sys/timerfd.rs:58
/// The type of the clock used to mark the progress of the timer. For more
/// details on each kind of clock, please refer to [timerfd_create(2)](https://man7.org/linux/man-pages/man2/timerfd_create.2.html).
#[repr(i32)]
#[non_exhaustive]
pub enum ClockId {
    /// A settable system-wide real-time clock.
    CLOCK_REALTIME,
    /// A non-settable monotonically increasing clock.
    ///
    /// Does not change after system startup.
    /// Does not measure time while the system is suspended.
    CLOCK_MONOTONIC,
    /// Like `CLOCK_MONOTONIC`, except that `CLOCK_BOOTTIME` includes the time
    /// that the system was suspended.
    CLOCK_BOOTTIME,
    /// Like `CLOCK_REALTIME`, but will wake the system if it is suspended.
    CLOCK_REALTIME_ALARM,
    /// Like `CLOCK_BOOTTIME`, but will wake the system if it is suspended.
    CLOCK_BOOTTIME_ALARM,
}
