// The TypeScript SDK's own Streamable HTTP server with one trivial tool, stateless, plain JSON
// replies: the yardstick of bench/mcp_server.cpp.
// Usage: node sdk_server.cjs <node_modules folder's parent> <port> [tools/list reply file]
// With a reply file (a tools/list reply of our server) it lists that catalogue instead, through
// the SDK's own request handling, so that both servers are measured with the same listing.
'use strict';
const http = require('http');
const path = require('path');
const { createRequire } = require('module');

const [, , sdkRoot, port, toolsFile] = process.argv;
const sdk = createRequire(path.join(sdkRoot, 'package.json'));
const { McpServer } = sdk('@modelcontextprotocol/sdk/server/mcp.js');
const { StreamableHTTPServerTransport } = sdk('@modelcontextprotocol/sdk/server/streamableHttp.js');
const { Server } = sdk('@modelcontextprotocol/sdk/server/index.js');
const { ListToolsRequestSchema, CallToolRequestSchema } = sdk('@modelcontextprotocol/sdk/types.js');
const catalogue = toolsFile ? JSON.parse(require('fs').readFileSync(toolsFile, 'utf8')).result.tools : null;

function makeServer() {
  if (!catalogue) {
    const server = new McpServer({ name: 'sdk-bench', version: '1.0.0' });
    server.tool('noop', 'Does nothing.', async () => ({ content: [{ type: 'text', text: 'ok' }] }));
    return server;
  }
  const server = new Server({ name: 'sdk-bench', version: '1.0.0' }, { capabilities: { tools: {} } });
  server.setRequestHandler(ListToolsRequestSchema, async () => ({ tools: catalogue }));
  server.setRequestHandler(CallToolRequestSchema, async () => ({ content: [{ type: 'text', text: 'ok' }] }));
  return server;
}

http
  .createServer(async (req, res) => {
    const chunks = [];
    for await (const c of req) chunks.push(c);
    const body = JSON.parse(Buffer.concat(chunks).toString('utf8'));
    const server = makeServer();
    const transport = new StreamableHTTPServerTransport({ sessionIdGenerator: undefined, enableJsonResponse: true });
    res.on('close', () => { transport.close(); server.close(); });
    await server.connect(transport);
    await transport.handleRequest(req, res, body);
  })
  .listen(Number(port), '127.0.0.1');
