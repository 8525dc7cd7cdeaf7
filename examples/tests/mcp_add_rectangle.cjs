// Adds one rectangle through the designer window's MCP server with the official MCP
// TypeScript client, as an agent would.
// Usage: node mcp_add_rectangle.cjs <node_modules folder's parent> <url> <token>
'use strict';
const path = require('path');
const { createRequire } = require('module');

const [, , sdkRoot, url, token] = process.argv;
const sdk = createRequire(path.join(sdkRoot, 'package.json'));
const { Client } = sdk('@modelcontextprotocol/sdk/client/index.js');
const { StreamableHTTPClientTransport } = sdk('@modelcontextprotocol/sdk/client/streamableHttp.js');

(async () => {
  const client = new Client({ name: 'vellora-window', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  }));
  const r = await client.callTool({
    name: 'add_rectangle',
    arguments: { x: 10, y: 10, width: 40, height: 25 },
  });
  const text = r.content && r.content[0] ? r.content[0].text : '';
  console.log(text);
  await client.close();
  process.exit(r.isError ? 1 : 0);
})().catch((e) => {
  console.log(`FAIL ${e && e.stack ? e.stack : String(e)}`);
  process.exit(1);
});
