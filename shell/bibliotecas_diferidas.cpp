// The libraries that the main program needs only for some commands, loaded at the first call
// of one of their functions instead of at every start: libcurl (the transfers of the update
// search and the filing, with its dozens of libraries of protocols, names and security),
// StormLib (the PKWARE compression of the filing files), OpenSSL's libcrypto (the digest
// and the signature of a downloaded update) and libcups (a print job sent to a printer's
// queue, with its libraries of name services, Kerberos and TLS). The functions below stand in the
// program for the libraries' own, which they call through the library opened then; the
// program is linked with them, so the libraries are not among the ones it loads when it
// starts. When a library cannot be opened, its functions answer as on a failure of their own.
//
// A function of these libraries that the program begins to use without a stand-in here links
// the library as before: the start is slower then, and nothing else changes.
#include <cups/cups.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <openssl/evp.h>

#include <cstdarg>
#include <mutex>

#include "platform/dcl/storm_exports.h"

namespace korva {
inline namespace shell {

namespace {

// One library, opened at the first call of one of its functions and never closed.
class Diferida {
public:
    explicit Diferida(const char* p_strNombre) : m_strNombre(p_strNombre) {}

    // The library's function `p_strFuncion` with the type F; nullptr when the library or the
    // function is missing.
    template <class F>
    F* Funcion(const char* p_strFuncion) {
        std::call_once(m_abierta, [this] { m_biblioteca = ::dlopen(m_strNombre, RTLD_NOW); });
        return m_biblioteca ? reinterpret_cast<F*>(::dlsym(m_biblioteca, p_strFuncion)) : nullptr;
    }

private:
    const char* m_strNombre;
    std::once_flag m_abierta;
    void* m_biblioteca = nullptr;
};

Diferida& curl() {
    static Diferida biblioteca(KORVA_BIBLIOTECA_CURL);
    return biblioteca;
}

Diferida& storm() {
    static Diferida biblioteca(KORVA_BIBLIOTECA_STORM);
    return biblioteca;
}

Diferida& crypto() {
    static Diferida biblioteca(KORVA_BIBLIOTECA_CRYPTO);
    return biblioteca;
}

Diferida& cups() {
    static Diferida biblioteca(KORVA_BIBLIOTECA_CUPS);
    return biblioteca;
}

// The options and answers of curl_easy_setopt and curl_easy_getinfo: a long, a curl_off_t
// or a pointer, each passed as one machine word.
static_assert(sizeof(long) == sizeof(void*) && sizeof(curl_off_t) == sizeof(void*));

void* Palabra(va_list& p_args) { return va_arg(p_args, void*); }

}  // namespace

}  // namespace shell
}  // namespace korva

// The library's own function of the stand-in's name and type, looked up at its first call.
#define KORVA_FUNCION(biblioteca, nombre) \
    static auto* const real = korva::shell::biblioteca().Funcion<decltype(::nombre)>(#nombre)

extern "C" {

// --- libcurl ---

CURLcode curl_global_init(long flags) {
    KORVA_FUNCION(curl, curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    KORVA_FUNCION(curl, curl_easy_init);
    return real ? real() : nullptr;
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    KORVA_FUNCION(curl, curl_easy_setopt);
    va_list args;
    va_start(args, option);
    void* valor = korva::shell::Palabra(args);
    va_end(args);
    return real ? real(curl, option, valor) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    KORVA_FUNCION(curl, curl_easy_getinfo);
    va_list args;
    va_start(args, info);
    void* destino = korva::shell::Palabra(args);
    va_end(args);
    return real ? real(curl, info, destino) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
    KORVA_FUNCION(curl, curl_easy_strerror);
    return real ? real(code) : "libcurl is missing";
}

void curl_easy_cleanup(CURL* curl) {
    KORVA_FUNCION(curl, curl_easy_cleanup);
    if (real) real(curl);
}

CURLM* curl_multi_init() {
    KORVA_FUNCION(curl, curl_multi_init);
    return real ? real() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    KORVA_FUNCION(curl, curl_multi_add_handle);
    return real ? real(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    KORVA_FUNCION(curl, curl_multi_remove_handle);
    return real ? real(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    KORVA_FUNCION(curl, curl_multi_perform);
    return real ? real(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeout,
                          int* ready) {
    KORVA_FUNCION(curl, curl_multi_poll);
    return real ? real(multi, extra, count, timeout, ready) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    KORVA_FUNCION(curl, curl_multi_info_read);
    return real ? real(multi, queued) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    KORVA_FUNCION(curl, curl_multi_cleanup);
    return real ? real(multi) : CURLM_INTERNAL_ERROR;
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text) {
    KORVA_FUNCION(curl, curl_slist_append);
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list) {
    KORVA_FUNCION(curl, curl_slist_free_all);
    if (real) real(list);
}

// --- StormLib ---

// Without the library: the library's own answer to an aborted run.
constexpr unsigned int kStormAbortado = 4;

unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param, unsigned int* type, unsigned int* dsize) {
    KORVA_FUNCION(storm, implode);
    return real ? real(read_buf, write_buf, work_buf, param, type, dsize) : kStormAbortado;
}

unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param) {
    KORVA_FUNCION(storm, explode);
    return real ? real(read_buf, write_buf, work_buf, param) : kStormAbortado;
}

// --- libcups ---

// Without the library no option is added, no queue is found and no job is made or sent: the
// library's own answers to a failure.

int cupsAddOption(const char* name, const char* value, int num_options, cups_option_t** options) {
    KORVA_FUNCION(cups, cupsAddOption);
    return real ? real(name, value, num_options, options) : num_options;
}

void cupsFreeOptions(int num_options, cups_option_t* options) {
    KORVA_FUNCION(cups, cupsFreeOptions);
    if (real) real(num_options, options);
}

cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
    KORVA_FUNCION(cups, cupsGetNamedDest);
    return real ? real(http, name, instance) : nullptr;
}

void cupsFreeDests(int num_dests, cups_dest_t* dests) {
    KORVA_FUNCION(cups, cupsFreeDests);
    if (real) real(num_dests, dests);
}

cups_dinfo_t* cupsCopyDestInfo(http_t* http, cups_dest_t* dest) {
    KORVA_FUNCION(cups, cupsCopyDestInfo);
    return real ? real(http, dest) : nullptr;
}

void cupsFreeDestInfo(cups_dinfo_t* dinfo) {
    KORVA_FUNCION(cups, cupsFreeDestInfo);
    if (real) real(dinfo);
}

ipp_status_t cupsCreateDestJob(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int* job_id,
                               const char* title, int num_options, cups_option_t* options) {
    KORVA_FUNCION(cups, cupsCreateDestJob);
    return real ? real(http, dest, info, job_id, title, num_options, options)
                : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

http_status_t cupsStartDestDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int job_id,
                                    const char* docname, const char* format, int num_options,
                                    cups_option_t* options, int last_document) {
    KORVA_FUNCION(cups, cupsStartDestDocument);
    return real ? real(http, dest, info, job_id, docname, format, num_options, options,
                       last_document)
                : HTTP_STATUS_ERROR;
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    KORVA_FUNCION(cups, cupsWriteRequestData);
    return real ? real(http, buffer, length) : HTTP_STATUS_ERROR;
}

ipp_status_t cupsFinishDestDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
    KORVA_FUNCION(cups, cupsFinishDestDocument);
    return real ? real(http, dest, info) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

ipp_status_t cupsCancelDestJob(http_t* http, cups_dest_t* dest, int job_id) {
    KORVA_FUNCION(cups, cupsCancelDestJob);
    return real ? real(http, dest, job_id) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

const char* cupsLastErrorString() {
    KORVA_FUNCION(cups, cupsLastErrorString);
    return real ? real() : "";
}

// --- libcrypto ---

// Without the library every call fails as the library's own failures do: 0, or no object.

int EVP_DecodeBlock(unsigned char* t, const unsigned char* f, int n) {
    KORVA_FUNCION(crypto, EVP_DecodeBlock);
    return real ? real(t, f, n) : -1;
}

const EVP_MD* EVP_md5() {
    KORVA_FUNCION(crypto, EVP_md5);
    return real ? real() : nullptr;
}

EVP_MD_CTX* EVP_MD_CTX_new() {
    KORVA_FUNCION(crypto, EVP_MD_CTX_new);
    return real ? real() : nullptr;
}

void EVP_MD_CTX_free(EVP_MD_CTX* ctx) {
    KORVA_FUNCION(crypto, EVP_MD_CTX_free);
    if (real) real(ctx);
}

int EVP_DigestInit_ex(EVP_MD_CTX* ctx, const EVP_MD* type, ENGINE* impl) {
    KORVA_FUNCION(crypto, EVP_DigestInit_ex);
    return real ? real(ctx, type, impl) : 0;
}

int EVP_DigestUpdate(EVP_MD_CTX* ctx, const void* d, size_t cnt) {
    KORVA_FUNCION(crypto, EVP_DigestUpdate);
    return real ? real(ctx, d, cnt) : 0;
}

int EVP_DigestFinal_ex(EVP_MD_CTX* ctx, unsigned char* md, unsigned int* s) {
    KORVA_FUNCION(crypto, EVP_DigestFinal_ex);
    return real ? real(ctx, md, s) : 0;
}

EVP_PKEY* EVP_PKEY_new_raw_public_key(int type, ENGINE* e, const unsigned char* pub, size_t len) {
    KORVA_FUNCION(crypto, EVP_PKEY_new_raw_public_key);
    return real ? real(type, e, pub, len) : nullptr;
}

void EVP_PKEY_free(EVP_PKEY* pkey) {
    KORVA_FUNCION(crypto, EVP_PKEY_free);
    if (real) real(pkey);
}

int EVP_DigestVerifyInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e,
                         EVP_PKEY* pkey) {
    KORVA_FUNCION(crypto, EVP_DigestVerifyInit);
    return real ? real(ctx, pctx, type, e, pkey) : 0;
}

int EVP_DigestVerify(EVP_MD_CTX* ctx, const unsigned char* sigret, size_t siglen,
                     const unsigned char* tbs, size_t tbslen) {
    KORVA_FUNCION(crypto, EVP_DigestVerify);
    return real ? real(ctx, sigret, siglen, tbs, tbslen) : 0;
}

}  // extern "C"
