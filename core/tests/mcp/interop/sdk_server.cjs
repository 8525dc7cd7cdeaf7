// The TypeScript SDK's own Streamable HTTP server with one trivial tool, stateless, plain JSON
// replies: the yardstick of bench/mcp_server.cpp.
// Usage: node sdk_server.cjs <node_modules folder's parent> <port>
'use strict';
const http = require('http');
const path = require('path');
const { createRequire } = require('module');

const [, , sdkRoot, port] = process.argv;
const sdk = createRequire(path.join(sdkRoot, 'package.json'));
const { McpServer } = sdk('@modelcontextprotocol/sdk/server/mcp.js');
const { StreamableHTTPServerTransport } = sdk('@modelcontextprotocol/sdk/server/streamableHttp.js');

http
  .createServer(async (req, res) => {
    const chunks = [];
    for await (const c of req) chunks.push(c);
    const body = JSON.parse(Buffer.concat(chunks).toString('utf8'));
    const server = new McpServer({ name: 'sdk-bench', version: '1.0.0' });
    server.tool('noop', 'Does nothing.', async () => ({ content: [{ type: 'text', text: 'ok' }] }));
    const transport = new StreamableHTTPServerTransport({ sessionIdGenerator: undefined, enableJsonResponse: true });
    res.on('close', () => { transport.close(); server.close(); });
    await server.connect(transport);
    await transport.handleRequest(req, res, body);
  })
  .listen(Number(port), '127.0.0.1');
