#!/bin/sh
# Makes throwaway TLS material for loopback tests into OUT_DIR:
#   ca.pem                  a test CA (its key is discarded once it has signed)
#   server.pem, server.key  a certificate for localhost, 127.0.0.1 and ::1 signed by that CA
#   untrusted.pem/.key      a self-signed certificate for the same names, which no client should trust
# Usage: make-test-certs.sh OUT_DIR [OPENSSL]
set -eu

out=$1
openssl=${2:-openssl}
mkdir -p "$out"
work=$(mktemp -d "$out/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
umask 077

cat > "$work/openssl.cnf" <<'CNF'
[req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, IP:127.0.0.1, IP:::1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF

key_options="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"

# shellcheck disable=SC2086
"$openssl" req -x509 $key_options -config "$work/openssl.cnf" -extensions ca_ext \
	-subj "/O=Quorvane local test/CN=Quorvane Local Test CA" -days 3650 \
	-keyout "$work/ca.key" -out "$work/ca.pem" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }

# shellcheck disable=SC2086
"$openssl" req -new $key_options -config "$work/openssl.cnf" \
	-subj "/O=Quorvane local test/CN=localhost" \
	-keyout "$work/server.key" -out "$work/server.csr" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }

"$openssl" x509 -req -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
	-set_serial "0x$("$openssl" rand -hex 16)" -days 825 \
	-extfile "$work/openssl.cnf" -extensions server_ext \
	-out "$work/server.pem" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }

# shellcheck disable=SC2086
"$openssl" req -x509 $key_options -config "$work/openssl.cnf" -extensions server_ext \
	-subj "/O=Quorvane local test/CN=localhost" -days 825 \
	-keyout "$work/untrusted.key" -out "$work/untrusted.pem" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }

"$openssl" verify -CAfile "$work/ca.pem" "$work/server.pem" >/dev/null

chmod 644 "$work/ca.pem" "$work/server.pem" "$work/untrusted.pem"
for file in ca.pem server.pem server.key untrusted.pem untrusted.key; do
	mv -f "$work/$file" "$out/$file"
done
